// The X server of an open editor goes away while the host runs with Xlib's
// default I/O error handler (which ends the process on a lost connection): the
// editor's connection meeting the loss must not end the host, the audio thread
// goes on, and closing the editor and the effect afterwards is clean. The
// server here is a private Xvfb that the test starts and kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/hostlevel/PluginFixture.h"

// After the test framework: Xlib's macros would clash with it.
#include <X11/Xlib.h>

namespace {

// A private Xvfb; the display number comes back through -displayfd.
class Server {
public:
    Server() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes the number and the newline apart, and ends if the
        // pipe closes between them: read up to the newline.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }
    ~Server() { kill(); }
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    std::string display;

private:
    pid_t pid = -1;
};

// Lets the host close its own dead connection at the end, after the editor's
// loss was met under Xlib's default handler (which ends the process).
int ReturnFromIoError(Display*) { return 0; }
void NoExit(Display*, void*) {}

class ConnectionLoss : public ::testing::TestWithParam<orveltest::BuildInfo> {};

TEST_P(ConnectionLoss, HostAndAudioGoOnWhenTheEditorsServerEnds) {
    Server server;
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.display.c_str(), 1);
    Display* host = XOpenDisplay(nullptr);
    ASSERT_NE(host, nullptr);
    const Window parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 700, 500, 0, 0, 0);
    XMapWindow(host, parent);
    XSync(host, False);

    orveltest::Instance fx(GetParam());
    fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    fx.dispatch(vst2::effMainsChanged, 0, 1);
    ASSERT_EQ(fx.dispatch(vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))),
              1);
    for (int i = 0; i < 5; ++i) fx.dispatch(vst2::effEditIdle);

    std::atomic<bool> stop{false}, finite{true};
    std::atomic<long> blocks{0};
    std::thread audio([&] {
        std::vector<float> in(256), out(512);
        long n = 0;
        while (!stop) {
            for (float& s : in) s = 0.25f * static_cast<float>(std::sin(0.05 * static_cast<double>(n++)));
            float* ins[2] = {in.data(), in.data()};
            float* outs[2] = {out.data(), out.data() + 256};
            fx.effect->processReplacing(fx.effect, ins, outs, 256);
            for (float s : out)
                if (!std::isfinite(s)) finite = false;
            ++blocks;
            usleep(500);
        }
    });

    server.kill();
    const long before = blocks;
    // The host keeps calling idle: the editor's next pump meets the dead connection.
    for (int i = 0; i < 200; ++i) {
        fx.dispatch(vst2::effEditIdle);
        usleep(2000);
    }
    const long after = blocks;
    fx.dispatch(vst2::effEditClose);
    stop = true;
    audio.join();
    EXPECT_GT(after, before + 10) << "audio goes on after the server ended";
    EXPECT_TRUE(finite);
    fx.dispatch(vst2::effMainsChanged, 0, 0);
    XSetIOErrorHandler(ReturnFromIoError);
    XSetIOErrorExitHandler(host, NoExit, nullptr);
    XCloseDisplay(host);
    XSetIOErrorHandler(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Builds, ConnectionLoss, ::testing::ValuesIn(orveltest::kBuilds),
                         orveltest::BuildName);

}  // namespace
