/*
 * Checks how web addresses are vetted, logged and handed to an opener, and that a quit request
 * reaches the engine. One fixture swaps in a recording callback. The other lets the real launch
 * path run against a fake script found through PATH. Both change process-wide state, so their
 * destructors put it back for later tests. Log checks take the last line number as a mark before
 * acting, then read only what was logged after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace hp {
namespace {

namespace fs = std::filesystem;

// The line carrying the mark's own number is left out, so a mark taken just before a call yields
// that call's lines alone.
std::vector<std::string> logSince(std::uint64_t mark) {
    std::vector<std::string> lines;
    for (const Log::Line& line : processLog().since(mark)) lines.push_back(line.text);
    return lines;
}

// Addresses reach a recording opener instead of the system browser.
struct OpenUrlTest : ::testing::Test {
    std::vector<std::string> opened;
    bool openerSucceeds = true;

    // The callback captures this, so the destructor must replace it before the fixture's members
    // are gone.
    OpenUrlTest() {
        Application::setUrlOpener([this](const std::string& address) {
            opened.push_back(address);
            return openerSucceeds;
        });
    }
    ~OpenUrlTest() override { Application::setUrlOpener({}); }
};

TEST_F(OpenUrlTest, OnlyWebAddressesWithoutSpacesOrControlCharactersAreOpened) {
    // The explicit length 22 keeps the embedded NUL: 20 characters of address, the NUL and the x.
    // A plain literal would end at the NUL and pass as a valid address.
    const std::vector<std::string> refused = {
        "",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "http://x; rm -rf ~",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\nAudio: forged line",
        "https://exa\tmple.com",
        std::string("https://example.com/\0x", 22),
        "https://exa\x7fmple.com",
        "http://",
        "https:///etc/passwd",
        "https:example.com",
        "http:/example.com",
        "httpx://example.com",
    };
    for (const std::string& address : refused) {
        const std::uint64_t mark = processLog().lastNumber();
        EXPECT_FALSE(Application::openURL(address)) << address;
        const std::vector<std::string> lines = logSince(mark);
        // Stops the test unless there is exactly one line, since the checks below index lines[0].
        ASSERT_EQ(lines.size(), 1u) << address;
        EXPECT_TRUE(lines[0].starts_with("Application: refused to open \"")) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << "the address cannot forge log lines";
    }
    EXPECT_TRUE(opened.empty());

    // Shell metacharacters are acceptable here because only spaces and control characters are
    // barred, and the scheme matches in any case.
    const std::vector<std::string> accepted = {
        "http://example.com",
        "https://example.com/path?q=1&r=two#frag",
        "HTTPS://Example.com/",
        "https://example.com/a;b|c&&d$(id)`id`'\"",
    };
    for (const std::string& address : accepted) {
        const std::uint64_t mark = processLog().lastNumber();
        EXPECT_TRUE(Application::openURL(address)) << address;
        EXPECT_EQ(logSince(mark), std::vector<std::string>{"Application: open " + address});
    }
    EXPECT_EQ(opened, accepted) << "each address reaches the opener once, unchanged";

    // Comes after the comparison of opened, because this call reaches the opener too and would add
    // a fifth entry.
    openerSucceeds = false;
    EXPECT_FALSE(Application::openURL("https://example.com/down"));
}

// A stand-in xdg-open first on PATH writes down its arguments; a shell between
// the game and it would have expanded them.
struct SystemBrowserTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("hp-browser-" + std::to_string(std::random_device{}()));
    // Read before any test changes PATH. The null check matters because a std::string cannot be
    // built from a null pointer.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    SystemBrowserTest() {
        fs::create_directories(dir / "bin");
        Application::setBrowserAllowed(true);
    }
    ~SystemBrowserTest() override {
        Application::setBrowserAllowed(false);
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }

    void installFakeOpener() const {
        const fs::path script = dir / "bin" / "xdg-open";
        // The script writes its argument count and first argument to args.tmp, then renames it, so
        // a reader polling for args never sees a half-written file. The temporary stream closes at
        // the end of this statement, before the script can be run.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (dir / "args.tmp").string()
                              << "' && mv '" << (dir / "args.tmp").string() << "' '" << (dir / "args").string()
                              << "'\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // Polls because the script runs in another process. After 20 seconds without a file the result
    // is an empty string, which fails the caller's comparison instead of hanging.
    std::string waitForArguments() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(dir / "args") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(dir / "args").rdbuf();
        return text.str();
    }
};

TEST_F(SystemBrowserTest, XdgOpenGetsTheAddressAsItsOnlyArgumentWithoutAShell) {
    installFakeOpener();
    // The fake directory goes first to win the lookup; the old PATH stays because the script needs
    // mv.
    setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);
    const std::string address = "https://example.com/?a=$(id)&b=`id`;c|d'e\"f";
    ASSERT_TRUE(Application::openURL(address));
    EXPECT_EQ(waitForArguments(), "1\n" + address + "\n");
}

TEST_F(SystemBrowserTest, MissingXdgOpenIsLogged) {
    // PATH holds only the empty bin directory, so no installed xdg-open can be found.
    setenv("PATH", (dir / "bin").string().c_str(), 1);
    const std::uint64_t mark = processLog().lastNumber();
    EXPECT_FALSE(Application::openURL("https://example.com"));
    const std::vector<std::string> lines = logSince(mark);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].starts_with("Application: cannot start xdg-open: ")) << lines[1];
}

TEST_F(SystemBrowserTest, HeadlessOnlyLogsTheAddress) {
    Application::setBrowserAllowed(false);
    installFakeOpener();
    setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);
    const std::uint64_t mark = processLog().lastNumber();
    EXPECT_FALSE(Application::openURL("https://example.com/rate"));
    EXPECT_EQ(logSince(mark), std::vector<std::string>{"Application: open https://example.com/rate (headless: not opened)"});
    // A wrongly started script would need time to write its file, so checking for its absence at
    // once would prove nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(dir / "args"));
}

TEST(ApplicationQuit, RequestsTheEngineToStop) {
    Engine engine;
    EXPECT_FALSE(engine.quitRequested());
    Application::quit();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace hp
