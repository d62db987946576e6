#include "StandaloneAppFixture.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    /** A JACK server on the dummy driver under a name of its own, so that it
        meets no other server and no other test. Stopped with SIGTERM, which lets
        it remove its sockets and shared memory. */
    class DummyJackServer
    {
    public:
        explicit DummyJackServer (const juce::File& logFile)
            : name ("vortalune-test-" + juce::String (getpid()))
        {
            pid = fork();

            if (pid == 0)
            {
                const int log = open (logFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                dup2 (log, STDOUT_FILENO);
                dup2 (log, STDERR_FILENO);
                execlp ("jackd", "jackd", "--no-realtime", "-n", name.toRawUTF8(),
                        "-d", "dummy", "-r", "48000", "-p", "256", (char*) nullptr);
                _exit (127);
            }
        }

        ~DummyJackServer()
        {
            if (pid > 0)
            {
                kill (pid, SIGTERM);
                waitpid (pid, nullptr, 0);
            }
        }

        /** Waits until clients can connect; false when the server did not come up. */
        bool waitUntilRunning() const
        {
            int exitCode = -1;
            run ({ "jack_wait", "-s", name, "-w", "-t", "10" }, &exitCode);
            return pid > 0 && exitCode == 0;
        }

        /** Runs a JACK tool (which finds this server by name) and returns what it
            printed on its standard output. The message loop goes on meanwhile, as a
            program's would: the framework's JACK device learns of every connection
            made or broken there. */
        juce::String run (const juce::StringArray& command, int* exitCode = nullptr) const
        {
            juce::ChildProcess process;

            if (! process.start (command, juce::ChildProcess::wantStdOut))
                return {};

            const auto end = juce::Time::getMillisecondCounter() + 20000;
            while (process.isRunning() && juce::Time::getMillisecondCounter() < end)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

            auto output = process.readAllProcessOutput();

            if (exitCode != nullptr)
                *exitCode = process.waitForProcessToFinish (0) ? (int) process.getExitCode() : -1;

            return output;
        }

        juce::String name;

    private:
        pid_t pid = -1;
    };

    float rmsOf (const juce::File& wav, int channel)
    {
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (wav.createInputStream().release(), true));

        if (reader == nullptr || (int) reader->numChannels <= channel || reader->lengthInSamples == 0)
            return 0.0f;

        juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
        return buffer.getRMSLevel (channel, 0, buffer.getNumSamples());
    }
}

TEST_F (StandaloneAppFixture, PlaysThroughJackWhenTheSettingsChooseIt)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    DummyJackServer server (folder.getChildFile ("jackd.log"));
    ASSERT_TRUE (server.waitUntilRunning()) << folder.getChildFile ("jackd.log").loadFileAsString();

    // Our own client (the holder's device) must find this server, as jack_capture does.
    setenv ("JACK_DEFAULT_SERVER", server.name.toRawUTF8(), 1);

    {
        juce::XmlElement setup ("DEVICESETUP");
        setup.setAttribute ("deviceType", "JACK");
        setup.setAttribute ("audioOutputDeviceName", "system");
        setup.setAttribute ("audioInputDeviceName", "");
        auto settings = openSettings();
        settings->setValue ("audioSetup", &setup);
        ASSERT_TRUE (settings->save());
    }

    start();
    ASSERT_NE (holder().deviceManager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (holder().deviceManager.getCurrentAudioDeviceType(), "JACK");

    const auto ports = juce::StringArray::fromLines (server.run ({ "jack_lsp", "-s", server.name, "VORTALUNE" }).trim());
    EXPECT_EQ (ports.joinIntoString (" "), "VORTALUNE:out_1 VORTALUNE:out_2");

    // The device plays into the ports it finds connected, and learns of the
    // connections it has just made on the message thread: only once both are
    // known does each channel go to its own port.
    auto* device = holder().deviceManager.getCurrentAudioDevice();
    const auto bothOutputs = [device] { return device->getActiveOutputChannels().countNumberOfSetBits() == 2; };
    for (auto end = juce::Time::getMillisecondCounter() + 5000; ! bothOutputs() && juce::Time::getMillisecondCounter() < end;)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    ASSERT_TRUE (bothOutputs()) << device->getActiveOutputChannels().toString (2);

    // DRONE sounds without a note or a held button (the panel lets go of a hold
    // that no button holds, and the loop runs while the capture does).
    auto* mode = processor().parameters.getParameter ("mode");
    mode->setValueNotifyingHost (mode->convertTo0to1 (1.0f));

    const auto capture = folder.getChildFile ("capture.wav");
    server.run ({ "jack_capture", "--daemon", "-d", "1", "-f", "wav",
                  "-p", "VORTALUNE:out_1", "-p", "VORTALUNE:out_2", capture.getFullPathName() });

    EXPECT_GT (rmsOf (capture, 0), 1.0e-3f);
    EXPECT_GT (rmsOf (capture, 1), 1.0e-3f);

    stop();
    unsetenv ("JACK_DEFAULT_SERVER");

    // The next launch opens the same back end again.
    const auto kept = openSettings()->getXmlValue ("audioSetup");
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->getStringAttribute ("deviceType"), "JACK");
}
