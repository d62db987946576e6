#!/usr/bin/env bash
# Makes the three archive recordings that VORTALUNE embeds, from nothing but
# synthesised speech, tones and noise:
#
#   resources/Pripyat_1986.ogg    about 72 s  a civil-defence evacuation announcement
#                                             in Russian over a town's loudspeakers
#                                             (band-limited horn, overdrive, echoes
#                                             from far speakers, reverb, wind).
#   resources/Telephone_1986.ogg  about 59 s  a telephone line: dial tone, pulse
#                                             dialling, ringing, a short Russian
#                                             conversation band-limited to 300-3400 Hz,
#                                             line hiss, mains hum, clicks, busy tone.
#   resources/Woodpecker.ogg      about 15 s  an over-the-horizon radar's 10 Hz tapping
#                                             heard through shortwave noise and fading.
#
# All three are stereo, 44.1 kHz Ogg Vorbis. The speech texts are our own.
#
# Needs: sox, espeak-ng, oggenc (Debian packages sox, espeak-ng, vorbis-tools;
# tools/install-dependencies.sh installs them).
#
# Run from anywhere: tools/make-archive-recordings.sh [output-directory]
# (default: resources/ of this repository). sox runs in repeatable mode (-R) and
# oggenc with a fixed stream serial, so the same tool versions give the same files.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../resources}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

for tool in sox espeak-ng oggenc; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

SOX=(sox -R -V1)
RATE=44100
QUALITY=3

# speak VOICE SPEED PITCH TEXT OUTPUT: synthesised speech as mono 44.1 kHz.
speak()
{
    espeak-ng -v "$1" -s "$2" -p "$3" -w "raw-$5" "$4"
    "${SOX[@]}" "raw-$5" -r "$RATE" -c 1 -b 16 "$5"
}

# silence SECONDS OUTPUT
silence()
{
    "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$2" trim 0 "$1"
}

# tone FREQUENCY SECONDS GAIN_DB OUTPUT: a sine with 5 ms fades.
tone()
{
    "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$4" synth "$2" sine "$1" gain "$3" fade 0.005 "$2" 0.005
}

# encode INPUT NAME TITLE
encode()
{
    oggenc -Q -q "$QUALITY" --serial 1986 -t "$3" -a "VORTALUNE archive" -o "$out/$2" "$1"
}

# ---------------------------------------------------------------------------
# 0: evacuation announcement over the town's loudspeakers

speak ru 118 36 "Внимание! Внимание! Говорит штаб гражданской обороны города. \
Уважаемые жители! Сегодня, в четырнадцать часов, начинается временный выезд \
населения из всех кварталов. Возьмите с собой документы, тёплую одежду и запас \
еды на три дня. Перед уходом закройте окна, отключите газ, воду и свет. \
Автобусы подойдут к каждому дому. Соблюдайте спокойствие и порядок. \
Слушайте наши сообщения." pa-speech.wav
speak ru 118 36 "Повторяем. Внимание! Сегодня, в четырнадцать часов, начинается временный \
выезд населения. Возьмите документы и запас еды на три дня. Автобусы подойдут \
к каждому дому." pa-repeat.wav

# A three-note attention chime before each message.
tone 784 0.55 -6 c1.wav
tone 659 0.55 -6 c2.wav
tone 523 0.90 -6 c3.wav
"${SOX[@]}" c1.wav c2.wav c3.wav chime.wav
silence 1.2 gap1.wav
silence 2.5 gap2.wav
silence 0.8 lead.wav

"${SOX[@]}" lead.wav chime.wav gap1.wav pa-speech.wav gap2.wav chime.wav gap1.wav \
    pa-repeat.wav gap2.wav chime.wav pa-dry.wav pad 0 3

# Horn loudspeaker: narrow band, pushed into distortion, then the far speakers of
# the town answer with late echoes. Left and right hear different echo patterns.
"${SOX[@]}" pa-dry.wav horn.wav sinc 380-3600 overdrive 14 12 sinc 300-4200 compand 0.01,0.3 -60,-60,-30,-12,0,-6 -3 gain -n -6
"${SOX[@]}" horn.wav town-l.wav echos 0.8 0.75 310 0.42 690 0.30 1180 0.22 1730 0.12 reverb 55 60 100 60 20 lowpass 3200 gain -n -4
"${SOX[@]}" horn.wav town-r.wav echos 0.8 0.75 420 0.40 860 0.28 1390 0.20 1960 0.11 reverb 55 60 100 60 35 lowpass 3000 gain -n -4
"${SOX[@]}" -M town-l.wav town-r.wav town.wav
len0="$(soxi -D town.wav)"

# Wind and a distant low rumble, independent per channel.
"${SOX[@]}" -n -r "$RATE" -c 2 -b 16 wind.wav synth "$len0" brownnoise synth "$len0" pinknoise amod 0.07 60 \
    lowpass 600 tremolo 0.13 45 gain -n -30
"${SOX[@]}" -m -v 1 town.wav -v 1 wind.wav pa-mix.wav gain -n -2 fade 0.05 0 2.5
encode pa-mix.wav Pripyat_1986.ogg "PRIPYAT EVACUATION"

# ---------------------------------------------------------------------------
# 1: telephone line

# Soviet exchange tones are 425 Hz.
tone 425 2.6 -12 dialtone.wav

# pulse DIGIT OUTPUT: pulse dialling, 10 pulses a second, then an inter-digit gap.
pulse()
{
    local n="$1" files=()
    "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 pulse-one.wav synth 0.004 square 180 gain -3 fade 0 0.004 0.003 pad 0 0.096
    for ((k = 0; k < n; ++k)); do files+=(pulse-one.wav); done
    silence 0.45 pulse-gap.wav
    "${SOX[@]}" "${files[@]}" pulse-gap.wav "$2"
}
pulse 2 d1.wav; pulse 7 d2.wav; pulse 4 d3.wav; pulse 1 d4.wav; pulse 9 d5.wav
"${SOX[@]}" d1.wav d2.wav d3.wav d4.wav d5.wav dialling.wav

# Ringback: 1 s on, 3 s off, 1 s on, then the call is answered.
tone 425 1.0 -14 ring-on.wav
silence 3.0 ring-off.wav
"${SOX[@]}" ring-on.wav ring-off.wav ring-on.wav ringing.wav

speak ru        132 42 "Алло! Диспетчерская? Вы меня слышите?" l01.wav
speak ru+f3     140 55 "Слышу плохо. Говорите громче, пожалуйста." l02.wav
speak ru        132 42 "На третьем участке пропало питание. Насосы стоят." l03.wav
speak ru+f3     140 55 "Поняла. Сколько человек у вас на смене?" l04.wav
speak ru        132 42 "Шестеро. Двое ушли к щиту, связи с ними нет." l05.wav
speak ru+f3     140 55 "Никуда не уходите. Я вызываю бригаду." l06.wav
speak ru        132 42 "Когда они будут? Здесь становится жарко." l07.wav
speak ru+f3     140 55 "Минут через двадцать. Держите линию свободной." l08.wav
speak ru        132 42 "Понял. Остаёмся на месте и ждём бригаду." l11.wav
speak ru+f3     140 55 "Вас поняла. Ждите звонка. Отбой." l12.wav
silence 0.6 t-gap.wav
silence 0.35 t-short.wav

"${SOX[@]}" l01.wav t-short.wav l02.wav t-gap.wav l03.wav t-short.wav l04.wav t-gap.wav \
    l05.wav t-short.wav l06.wav t-gap.wav l07.wav t-short.wav l08.wav t-gap.wav \
    l11.wav t-short.wav l12.wav talk.wav

# The talk through the handset: 300-3400 Hz, a little crunch, tight levelling.
"${SOX[@]}" talk.wav talk-line.wav sinc 300-3400 overdrive 6 20 compand 0.005,0.2 -60,-60,-35,-15,0,-8 -4 sinc 300-3400 gain -n -5

silence 0.7 t-lead.wav
tone 425 0.35 -12 busy-on.wav
silence 0.35 busy-off.wav
busy=()
for ((k = 0; k < 6; ++k)); do busy+=(busy-on.wav busy-off.wav); done
"${SOX[@]}" t-lead.wav dialtone.wav t-gap.wav dialling.wav ringing.wav t-gap.wav \
    talk-line.wav t-gap.wav "${busy[@]}" phone-dry.wav

len1="$(soxi -D phone-dry.wav)"

# Line noise: hiss, 50 Hz hum with harmonics, and a few hook and line clicks.
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 hiss.wav synth "$len1" whitenoise sinc 300-3400 gain -n -42
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 hum.wav synth "$len1" square 50 sinc 40-600 gain -n -46
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 click.wav synth 0.003 square 90 gain -8 fade 0 0.003 0.002
clicks=()
for at in 0.55 3.4 9.1 17.8 24.3 31.9 38.2 44.6 50.05; do
    "${SOX[@]}" click.wav "click-$at.wav" pad "$at"
    clicks+=(-v 1 "click-$at.wav")
done
"${SOX[@]}" -m -v 1 phone-dry.wav -v 1 hiss.wav -v 1 hum.wav "${clicks[@]}" phone-mono.wav trim 0 "$len1" gain -n -3
"${SOX[@]}" phone-mono.wav -c 2 phone.wav remix 1 1 fade 0.02 0 0.3
encode phone.wav Telephone_1986.ogg "CHERNOBYL TELEPHONE"

# ---------------------------------------------------------------------------
# 2: shortwave radar tapping

# One tap every 100 ms: a short buzzy burst, 150 of them.
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 tap.wav synth 0.007 sawtooth 620 synth 0.007 square amod 3100 40 \
    fade 0.0005 0.007 0.004 pad 0 0.093
"${SOX[@]}" tap.wav taps.wav repeat 149

# Heard through the receiver: band-limited, with slow fading, plus the band noise
# and a weak drifting heterodyne whistle. The right channel's noise runs 137 ms
# behind the left so that the two channels' noise is not the same.
"${SOX[@]}" taps.wav taps-rx.wav sinc 250-2900 tremolo 0.21 55 tremolo 0.9 20 overdrive 10 30 gain -n -5
len2="$(soxi -D taps-rx.wav)"
"${SOX[@]}" -n -r "$RATE" -c 2 -b 16 band.wav synth "$len2" pinknoise synth "$len2" whitenoise mix \
    sinc 150-3400 tremolo 0.37 35 remix 1 1 delay 0 0.137 trim 0 "$len2" gain -n -15
"${SOX[@]}" -n -r "$RATE" -c 2 -b 16 whistle.wav synth "$len2" sine 1150-1230 gain -n -36
"${SOX[@]}" taps-rx.wav -c 2 taps-st.wav remix 1 1
"${SOX[@]}" -m -v 1 taps-st.wav -v 1 band.wav -v 1 whistle.wav radar.wav gain -n -3 fade 0.3 0 0.6
encode radar.wav Woodpecker.ogg "DUGA-3 / RUSSIAN WOODPECKER"

for f in Pripyat_1986.ogg Telephone_1986.ogg Woodpecker.ogg; do
    printf '%-20s %8s bytes  %s s\n' "$f" "$(stat -c %s "$out/$f")" "$(soxi -D "$out/$f")"
done
