/*
 * Holds the words of the guide and hands them out by language, page and slot. The literals form
 * one flat list, which is turned into juce::String objects once, on first use, and kept until the
 * program ends. guideText checks its three coordinates, has GuideText::indexOf turn them into a
 * position and passes that to guideTextAt, which checks it again and reads the table. Both return
 * references and answer a bad request with an empty string. The order of the literals is the only
 * link between a text and its place, so it has to agree with indexOf.
 */
#include "GuideText.h"

#include <array>

namespace
{
// UTF-8 source text, one entry per string in table order. Control names are
// written as the panel prints them; ".obrk" is the preset files' extension.
const char* const guideSource[GuideText::numStrings] =
{
    //==========================================================================
    // English
    // Page 1
    "GETTING STARTED",
    "POWER & FIRST SOUND",
    "The INIT preset starts silent, with MIDI armed.\n"
    "Play a note from a keyboard or the host,\n"
    "or switch MIDI / DRONE to DRONE for a steady tone.\n"
    "The other factory presets start with a drone ready.\n"
    "Hold PLAY (HOLD) to test the sound without a keyboard.",
    "PRESETS",
    "The arrows beside the preset display step through\n"
    "the factory presets, then the USER presets.\n"
    "SAVE writes an .obrk file into the preset folder;\n"
    "USER in the list shows the files of that folder.\n"
    "LOAD opens an .obrk file from anywhere and shows its name.\n"
    "MIDI beside SIZE opens the controller mapping.",
    "LISTENING PATH",
    "CORE makes the voice; DETECTOR adds events.\n"
    "STRUCTURE, PRESSURE and CHAMBER shape the sound,\n"
    "and MASTER OUTPUT sets the final level.\n"
    "Start at a low level, then add FEEDBACK\n"
    "or DRIVE a little at a time.",

    // Page 2
    "THE MACHINE",
    "CORE & STRUCTURE",
    "CORE TYPE picks the tone: ELECTRICAL or CORIUM.\n"
    "TUNE sets the pitch, SHAPE the waveform,\n"
    "FM adds frequency modulation.\n"
    "STRUCTURE is a resonant body: MATERIAL, DECAY, DAMP;\n"
    "its MIX blends in the processed layer.",
    "PRESSURE & CHAMBER",
    "PRESSURE adds DRIVE and FOLD for grit and overtones,\n"
    "shaped further by CUTOFF and FEEDBACK.\n"
    "CHAMBER adds a space that rings and fades away:\n"
    "SIZE and DECAY set its room and its tail,\n"
    "DAMP darkens it, MIX sets how much of it you hear.",
    "DETECTOR & MATERIAL",
    "TYPE in DETECTOR picks GEIGER or FRACTURE events.\n"
    "DENSITY sets the event rate; at 0 they stop.\n"
    "MATERIAL RATE drives the shared material history,\n"
    "FREEZE pauses it, RESET MATERIAL starts it afresh.\n"
    "CLICK LEVEL sets only the clicks heard directly.",

    // Page 3
    "PATCH FIELD",
    "MAKE A CONNECTION",
    "Click an output: cyan for CV, amber for events.\n"
    "Then click a red input that takes that kind.\n"
    "One output can feed several inputs in turn;\n"
    "every cable is a route of its own, with its own depth.",
    "SOURCES & MOTION",
    "The LFO's WAVE MORPH glides from sine through triangle to square.\n"
    "It runs at LFO RATE, or with BPM SYNC\n"
    "at the BEAT DIVISION of the tempo.\n"
    "RANDOM MODE: FREE moves on at RANDOM RATE,\n"
    "S/H holds each value until a pulse at S/H TRIG.",
    "EDIT & VIEW",
    "Click a cable to edit its depth.\n"
    "PATCH 16 lists all sixteen routes at once.\n"
    "HIDE CABLES changes only the view:\n"
    "hidden cables go on working.\n"
    "Connect matching types: CV to CV inputs,\n"
    "events to event inputs.",

    // Page 4
    "ARCHIVE & PERFORMANCE",
    "PLAY AN ARCHIVE",
    "Turn FILE to choose a recording;\n"
    "the screen shows its title and time.\n"
    "PLAY starts it, RETRIGGER starts it again from the top,\n"
    "STOP stops only the archive, not the synth.\n"
    "With the LOOP lamp lit the recording repeats.",
    "LIVE CONTROLS",
    "DAMP (PRESS) tames the sound while you hold it.\n"
    "PLAY (HOLD) sounds a test note while held.\n"
    "MIDI / DRONE chooses what plays the voice:\n"
    "your notes, or a steady drone.\n"
    "MUTE silences the output; MASTER OUTPUT sets its level.",
    "RECOVERY & BROWSING",
    "STOP ALL stops the synth, the archive and the sequencer\n"
    "and switches to MIDI.\n"
    "To go on, play a note or switch to DRONE\n"
    "(clear MUTE first if it is on).\n"
    "Right-drag an empty spot of the panel,\n"
    "or use the arrow keys, to move the view.",

    // Page 5
    "16-STEP SEQUENCER",
    "OPEN & PROGRAM",
    "The СЕКВ. button on the panel opens the sequencer.\n"
    "Its sixteen keys switch each step between sound and rest.\n"
    "The knob under each key shifts that step's pitch\n"
    "up to 24 semitones above or below DRONE NOTE.",
    "RUNNING ORDER",
    "ТЕМП sets the tempo, ДЛИНА the number of steps,\n"
    "ДЛИТ. ЗВУКА how much of each step sounds.\n"
    "ПОРЯДОК picks the order: ПРЯМО forward,\n"
    "НАЗАД backward, СЛУЧАЙНО random, МАЯТНИК ping-pong,\n"
    "which turns at both ends without repeating the end step.",
    "TRANSPORT & MEMORY",
    "ПУСК (START) runs the steps, СТОП (STOP) halts them.\n"
    "СБРОС (RESET) stops and clears the pattern:\n"
    "every pitch 0, every step on, ДЛИНА 8.\n"
    "СИНХР. (SYNC) follows the host's tempo and transport.\n"
    "ЗАКРЫТЬ closes the plate; the sequencer keeps running.\n"
    "Steps and settings are saved with the preset.",

    //==========================================================================
    // Russian
    // Page 1
    "ПЕРВЫЕ ШАГИ",
    "ПИТАНИЕ И ПЕРВЫЙ ЗВУК",
    "Пресет INIT начинает в тишине, вход MIDI наготове.\n"
    "Сыграйте ноту на клавиатуре или в хосте\n"
    "либо переключите MIDI / DRONE на DRONE.\n"
    "Остальные заводские пресеты сразу звучат готовым дроном.\n"
    "Зажмите PLAY (HOLD), чтобы проверить звук без клавиатуры.",
    "ПРЕСЕТЫ",
    "Стрелки у окна пресетов листают заводские\n"
    "пресеты, а за ними пресеты USER.\n"
    "SAVE записывает файл .obrk в папку пресетов,\n"
    "раздел USER в списке показывает эту папку.\n"
    "LOAD открывает файл .obrk из любого места и выводит его имя.\n"
    "MIDI рядом с SIZE открывает назначение контроллеров.",
    "ЗВУКОВОЙ ТРАКТ",
    "CORE создаёт голос, DETECTOR добавляет события.\n"
    "STRUCTURE, PRESSURE и CHAMBER формируют звук,\n"
    "MASTER OUTPUT задаёт итоговую громкость.\n"
    "Начинайте с малой громкости и лишь потом\n"
    "понемногу добавляйте FEEDBACK или DRIVE.",

    // Page 2
    "УСТРОЙСТВО",
    "ЯДРО И СТРУКТУРА",
    "CORE TYPE выбирает тембр: ELECTRICAL или CORIUM.\n"
    "TUNE задаёт высоту, SHAPE — форму волны,\n"
    "FM — частотную модуляцию.\n"
    "STRUCTURE — резонирующее тело: MATERIAL, DECAY, DAMP;\n"
    "её MIX подмешивает обработанный слой.",
    "ДАВЛЕНИЕ И КАМЕРА",
    "PRESSURE добавляет DRIVE и FOLD: перегруз и обертоны;\n"
    "их дополнительно окрашивают CUTOFF и FEEDBACK.\n"
    "CHAMBER добавляет звенящее, затухающее пространство:\n"
    "SIZE и DECAY задают его объём и хвост,\n"
    "DAMP делает его темнее, MIX задаёт его долю в звуке.",
    "ДЕТЕКТОР И МАТЕРИАЛ",
    "TYPE в секции DETECTOR выбирает GEIGER или FRACTURE.\n"
    "DENSITY задаёт частоту событий, при 0 их нет.\n"
    "MATERIAL RATE движет общую память материала,\n"
    "FREEZE её замораживает, RESET MATERIAL запускает заново.\n"
    "CLICK LEVEL задаёт громкость только прямых щелчков.",

    // Page 3
    "КОММУТАЦИЯ",
    "СОЕДИНЕНИЕ",
    "Щёлкните выход: голубой — CV, янтарный — события.\n"
    "Затем щёлкните красный вход, принимающий этот сигнал.\n"
    "Один выход может питать несколько входов;\n"
    "у каждого кабеля свой маршрут и своя глубина.",
    "ИСТОЧНИКИ",
    "WAVE MORPH у LFO плавно ведёт форму\n"
    "от синуса через треугольник к меандру.\n"
    "LFO идёт с частотой LFO RATE, а с BPM SYNC —\n"
    "в долях темпа по BEAT DIVISION.\n"
    "RANDOM MODE: FREE — скачки с частотой RANDOM RATE,\n"
    "S/H — значение держится до импульса на S/H TRIG.",
    "НАСТРОЙКА И ВИД",
    "Щёлкните кабель, чтобы настроить его глубину.\n"
    "PATCH 16 показывает сразу все шестнадцать маршрутов.\n"
    "HIDE CABLES меняет только вид:\n"
    "скрытые кабели продолжают работать.\n"
    "Соединяйте сигналы одного типа: CV с входами CV,\n"
    "события с входами событий.",

    // Page 4
    "АРХИВ И ИГРА",
    "АРХИВНАЯ ЗАПИСЬ",
    "Ручка FILE выбирает запись;\n"
    "на экране видны её название и время.\n"
    "PLAY запускает её, RETRIGGER — заново с начала,\n"
    "STOP останавливает только архив, а не синтезатор.\n"
    "Пока горит лампа LOOP, запись повторяется.",
    "ИГРОВЫЕ ОРГАНЫ",
    "DAMP (PRESS) приглушает звук, пока кнопка нажата.\n"
    "PLAY (HOLD), пока её держат, играет тестовую ноту.\n"
    "MIDI / DRONE решает, что ведёт голос:\n"
    "ваши ноты или ровный дрон.\n"
    "MUTE глушит выход, MASTER OUTPUT задаёт его громкость.",
    "ОСТАНОВКА И ПРОСМОТР",
    "STOP ALL останавливает синтезатор, архив и секвенсор\n"
    "и включает режим MIDI.\n"
    "Чтобы продолжить, сыграйте ноту или включите DRONE\n"
    "(если горит MUTE, сначала снимите его).\n"
    "Вид сдвигается правой кнопкой мыши за свободное место\n"
    "панели или клавишами со стрелками.",

    // Page 5
    "СЕКВЕНСОР / 16 ШАГОВ",
    "ОТКРЫТЬ И ЗАПИСАТЬ",
    "Кнопка СЕКВ. на панели открывает секвенсор.\n"
    "Шестнадцать клавиш включают на каждом шаге звук или паузу.\n"
    "Ручка под клавишей сдвигает высоту шага\n"
    "до 24 полутонов вверх или вниз от DRONE NOTE.",
    "ПОРЯДОК",
    "ТЕМП задаёт темп, ДЛИНА — число шагов,\n"
    "ДЛИТ. ЗВУКА — какая часть шага звучит.\n"
    "ПОРЯДОК: ПРЯМО, НАЗАД, СЛУЧАЙНО или МАЯТНИК.\n"
    "МАЯТНИК разворачивается на обоих концах,\n"
    "не повторяя крайний шаг.",
    "ПУСК И ПАМЯТЬ",
    "ПУСК (START) запускает шаги, СТОП (STOP) их останавливает.\n"
    "СБРОС (RESET) останавливает и очищает паттерн:\n"
    "все высоты 0, все шаги включены, ДЛИНА 8.\n"
    "СИНХР. (SYNC) следует темпу и транспорту хоста.\n"
    "ЗАКРЫТЬ убирает панель, а секвенсор играет дальше.\n"
    "Шаги и настройки сохраняются вместе с пресетом.",

    //==========================================================================
    // Traditional Chinese
    // Page 1
    "開始使用",
    "啟動與第一個聲音",
    "INIT 預設一開始無聲，MIDI 已就緒。\n"
    "用鍵盤或宿主軟體送出一個音符，\n"
    "或把 MIDI / DRONE 切到 DRONE 持續發聲。\n"
    "其他原廠預設一載入就有現成的持續音。\n"
    "按住 PLAY (HOLD)，不用鍵盤也能試聽。",
    "預設檔案",
    "預設顯示窗旁的箭頭依序切換原廠預設，\n"
    "接著是 USER 預設。\n"
    "SAVE 把 .obrk 檔存進預設資料夾，\n"
    "清單中的 USER 區列出該資料夾的檔案。\n"
    "LOAD 可開啟任何位置的 .obrk 檔並顯示其名稱。\n"
    "SIZE 旁的 MIDI 開啟控制器對應設定。",
    "聲音路徑",
    "CORE 產生聲音，DETECTOR 加入事件。\n"
    "STRUCTURE、PRESSURE 與 CHAMBER 塑造音色，\n"
    "MASTER OUTPUT 決定最終音量。\n"
    "先從小音量開始，\n"
    "再逐步加入 FEEDBACK 或 DRIVE。",

    // Page 2
    "聲音機構",
    "核心與結構",
    "CORE TYPE 選擇音色：ELECTRICAL 或 CORIUM。\n"
    "TUNE 調整音高，SHAPE 調整波形，FM 加入調頻。\n"
    "STRUCTURE 是共鳴體：MATERIAL、DECAY、DAMP；\n"
    "它的 MIX 決定處理後聲層的混入量。",
    "壓力與腔室",
    "PRESSURE 以 DRIVE 與 FOLD 加入粗糙感與泛音，\n"
    "再由 CUTOFF 與 FEEDBACK 修整。\n"
    "CHAMBER 加入會鳴響並逐漸消散的空間：\n"
    "SIZE 與 DECAY 決定空間大小與尾音，\n"
    "DAMP 讓它變暗，MIX 決定聽到多少。",
    "探測器與材料",
    "DETECTOR 的 TYPE 選擇 GEIGER 或 FRACTURE 事件。\n"
    "DENSITY 設定事件頻率，設為 0 即停止。\n"
    "MATERIAL RATE 推進共用的材料歷程，\n"
    "FREEZE 讓它暫停，RESET MATERIAL 讓它重新開始。\n"
    "CLICK LEVEL 只影響直接聽到的喀噠聲。",

    // Page 3
    "跳線區",
    "接上一條跳線",
    "先點一個輸出：青色為 CV，琥珀色為事件。\n"
    "再點一個能接收該類訊號的紅色輸入。\n"
    "一個輸出可以依序接到多個輸入；\n"
    "每條跳線都是獨立的路由，有自己的深度。",
    "訊號來源",
    "LFO 的 WAVE MORPH 由正弦經三角波漸變到方波。\n"
    "它依 LFO RATE 運行；開啟 BPM SYNC 後，\n"
    "則依 BEAT DIVISION 跟隨速度。\n"
    "RANDOM MODE：FREE 依 RANDOM RATE 變化，\n"
    "S/H 則保持數值，直到 S/H TRIG 收到脈衝。",
    "調整與顯示",
    "點一下跳線即可調整它的深度。\n"
    "PATCH 16 一次列出全部十六條路由。\n"
    "HIDE CABLES 只改變顯示，\n"
    "隱藏的跳線仍照常作用。\n"
    "請連接相同類型的訊號：CV 接 CV 輸入，\n"
    "事件接事件輸入。",

    // Page 4
    "檔案播放與演奏",
    "播放檔案",
    "轉動 FILE 選擇錄音，\n"
    "螢幕會顯示它的標題與時間。\n"
    "PLAY 開始播放，RETRIGGER 從頭重新播放，\n"
    "STOP 只停止檔案播放，不影響合成器。\n"
    "LOOP 燈亮時，錄音會重複播放。",
    "演奏控制",
    "按住 DAMP (PRESS) 時，聲音會變得收斂柔和。\n"
    "按住 PLAY (HOLD) 時發出測試音。\n"
    "MIDI / DRONE 決定由什麼驅動聲音：\n"
    "你彈的音符，或持續音。\n"
    "MUTE 讓輸出靜音，MASTER OUTPUT 設定輸出音量。",
    "停止與瀏覽",
    "STOP ALL 停止合成器、檔案播放與音序器，\n"
    "並切回 MIDI 模式。\n"
    "要繼續，請彈奏音符或切到 DRONE\n"
    "（若 MUTE 開著，請先關閉）。\n"
    "在面板空白處按住右鍵拖曳，\n"
    "或用方向鍵，即可移動畫面。",

    // Page 5
    "16 步音序器",
    "開啟與設定步進",
    "面板上 PLAY (HOLD) 右側的按鈕開啟音序器。\n"
    "十六個琴鍵切換每一步發聲或休止。\n"
    "每個琴鍵下方的旋鈕把該步的音高\n"
    "從 DRONE NOTE 起上下移動最多 24 個半音。",
    "播放順序",
    "左上的三個旋鈕依序設定速度、步數，\n"
    "以及每一步發聲的長短。\n"
    "上排右側的順序旋鈕有四種順序：\n"
    "正向、反向、隨機與來回；\n"
    "來回在兩端折返，不重複端點的那一步。",
    "運行與記憶",
    "標著 START 的鍵開始運行，STOP 鍵停止。\n"
    "RESET 鍵停止並清除樂句：\n"
    "音高全歸 0、每一步都開啟、步數 8。\n"
    "SYNC 鍵跟隨宿主軟體的速度與走帶。\n"
    "右上角的關閉鍵收起面板，音序器仍繼續運行。\n"
    "步進與設定會隨預設一起儲存。",
};

// Each page takes seven entries: its title, then three pairs of heading and body. English fills 0
// to 34, Russian 35 to 69 and Chinese 70 to 104, so "THE MACHINE", the title of the second page,
// is entry 7. A comma ends an entry, while the lines of a body are adjacent literals that join
// into one. A comma lost after a heading would therefore glue it to its body and move every later
// text up by one place, and a comma added inside a body would push them down.
const std::array<juce::String, GuideText::numStrings>& guideTable()
{
    // The initialiser of a local static runs once, when control first gets here, and the language
    // makes other threads wait until it is done. Later calls only return the finished table. Being
    // const from then on, it can be read without a lock, and references to its strings stay good
    // until static objects are destroyed at exit.
    static const auto table = []
    {
        // Starts as empty strings, each replaced in the loop below. The size comes from
        // GuideText::numStrings, as does that of guideSource, so one index serves both arrays. Too
        // many literals do not compile, but too few do: the remaining pointers are then null and
        // no error is reported. Add or remove entries in all three languages together with the
        // constants.
        std::array<juce::String, GuideText::numStrings> strings;
        // CharPointer_UTF8 tells juce::String how to read the bytes; the plain const char*
        // constructor is meant for ASCII and would spoil the Russian and Chinese texts. The
        // literals hold these characters directly, not as escapes, so the source must be saved as
        // UTF-8 and the compiler must also encode narrow strings as UTF-8. The line breaks inside
        // a body are copied as they stand and reach the drawing code.
        for (int i = 0; i < GuideText::numStrings; ++i)
            strings[(size_t) i] = juce::String (juce::CharPointer_UTF8 (guideSource[i]));
        // Handed over by value to the static, which then owns the strings; the local array does
        // not outlive the lambda.
        return strings;
    }();
    return table;
}
} // namespace

// Reads the table by its flat position, from 0 to GuideText::numStrings - 1; with the present 105
// entries the last is 104. This suits a caller that walks through all the texts without caring
// about language or page. The result refers to a shared string, so keep a copy if it is to be
// changed.
const juce::String& guideTextAt (int index)
{
    // Static because the function returns a reference: an ordinary local would be destroyed on
    // return and leave the caller with a dangling one.
    static const juce::String none;
    // Tested before the table is touched, for two reasons: operator[] of std::array does no
    // checking of its own, and a negative index would turn into a huge number in the cast to
    // size_t. A bad index also does not cause the table to be built.
    if (index < 0 || index >= GuideText::numStrings)
        return none;
    return guideTable()[(size_t) index];
}

// The way in for drawing code, which thinks in pages: k is the slot within the page, 0 for the
// title and then heading and body in turn, so the second section has its heading at 3 and its body
// at 4. An empty result means that a coordinate was out of range, or that the entry itself is
// empty; the two look the same to the caller.
const juce::String& guideText (int language, int page, int k)
{
    // Separate from the one in guideTextAt, so test a result with isEmpty() and not by comparing
    // addresses.
    static const juce::String none;
    // Each coordinate is tested by itself because the check on the flat index cannot catch all
    // mistakes. In the list, the last body of a page is followed at once by the title of the next,
    // so a k of 7 on the first page could land on entry 7 and show a real text from the wrong
    // page. In the same way, a page too many could run into the next language.
    if (language < 0 || language >= GuideText::numLanguages
        || page < 0 || page >= GuideText::numPages
        || k < 0 || k >= GuideText::stringsPerPage)
        return none;
    // Only coordinates already in range get this far. The second check, in guideTextAt, then
    // guards against a mismatch between indexOf and the size of the table: a position past the end
    // gives an empty text and not a read outside the array.
    return guideTextAt (GuideText::indexOf (language, page, k));
}
