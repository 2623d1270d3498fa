/*
 * Tests the message queue, the dispatch to an installed window procedure, and the default
 * procedure that closes the window. Queue and procedure are shared by the whole process, so the
 * fixture resets both around each test. Posted messages wait until PeekMessage takes them, while
 * dispatched ones go straight to RecordingProcedure, which stores them in g_Dispatched for the
 * test to inspect.
 */
#include "host/HostWindow.h"
#include "host/Messages.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

std::vector<host::Message> g_Dispatched;

// The 7 lets a test tell this procedure's result from the 0 that comes back when none is
// installed.
int64_t RecordingProcedure(const host::Message& message) {
    g_Dispatched.push_back(message);
    return 7;
}

host::Message Make(host::MessageType type, uint64_t wParam = 0, int64_t lParam = 0) {
    host::Message message;
    message.type = type;
    message.wParam = wParam;
    message.lParam = lParam;
    return message;
}

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Dispatched.clear();
        host::SetWindowProcedure(RecordingProcedure);
        host::ClearMessages();
    }
    void TearDown() override {
        // Left installed, the procedure would go on recording the messages of tests that do not
        // use this fixture.
        host::SetWindowProcedure(nullptr);
        host::ClearMessages();
    }
    // Takes every queued message, dropping what the window system adds (focus, size, moves).
    std::vector<host::Message> TakeAll(host::MessageType only) {
        std::vector<host::Message> taken;
        host::Message message;
        while (host::PeekMessage(&message)) {
            if (message.type == only) taken.push_back(message);
        }
        return taken;
    }
};

TEST_F(MessagesTest, QueueGivesOneMessagePerPeekInOrder) {
    host::PostMessage(Make(host::MessageType::KeyDown, 'A'));
    host::PostMessage(Make(host::MessageType::KeyUp, 'A'));
    host::PostQuitMessage(3);

    host::Message message;
    ASSERT_TRUE(host::PeekMessage(&message));
    EXPECT_EQ(message.type, host::MessageType::KeyDown);
    EXPECT_EQ(message.wParam, 'A');
    ASSERT_TRUE(host::PeekMessage(&message));
    EXPECT_EQ(message.type, host::MessageType::KeyUp);
    ASSERT_TRUE(host::PeekMessage(&message));
    EXPECT_EQ(message.type, host::MessageType::Quit);
    EXPECT_EQ(message.wParam, 3u);
    // Quit is taken from the queue like any other message and does not repeat.
    EXPECT_FALSE(host::PeekMessage(&message));
}

TEST_F(MessagesTest, DispatchCallsTheProcedureAndReturnsItsResult) {
    // 640 sits in the low 16 bits and 480 above them, 31457920 in all; the check below wants that
    // value to reach the procedure unchanged.
    EXPECT_EQ(host::DispatchMessage(Make(host::MessageType::Size, 0, 640 | (480 << 16))), 7);
    ASSERT_EQ(g_Dispatched.size(), 1u);
    EXPECT_EQ(g_Dispatched[0].lParam, 640 | (480 << 16));

    host::SetWindowProcedure(nullptr);
    EXPECT_EQ(host::DispatchMessage(Make(host::MessageType::Size)), 0);
    // Still one entry: the second dispatch reached no procedure.
    EXPECT_EQ(g_Dispatched.size(), 1u);
}

TEST_F(MessagesTest, CreateIsDispatchedWhileTheWindowIsMade) {
    host::HostWindow* window = host::CreateHostWindow("Messages", 0, 0, 32, 32, false, 1234);
    ASSERT_NE(window, nullptr);
    // Nothing has been peeked yet, so an entry here means that window creation called the
    // procedure directly. The last argument of CreateHostWindow arrives as lParam.
    ASSERT_FALSE(g_Dispatched.empty());
    EXPECT_EQ(g_Dispatched[0].type, host::MessageType::Create);
    EXPECT_EQ(g_Dispatched[0].lParam, 1234);
    host::DestroyHostWindow(window);
}

TEST_F(MessagesTest, CloseClosesTheWindowOnceAndPostsDestroy) {
    host::HostWindow* window = host::CreateHostWindow("Messages", 0, 0, 32, 32, false, 0);
    ASSERT_NE(window, nullptr);
    // Drops what the creation queued, so that the Destroy counted below can only come from the
    // close.
    host::ClearMessages();

    EXPECT_EQ(host::DefaultWindowProcedure(Make(host::MessageType::Close)), 0);
    // Closing does not end the handle's life: it can still be queried, and it still has to go to
    // DestroyHostWindow.
    EXPECT_TRUE(host::IsHostWindowClosed(window));
    EXPECT_EQ(TakeAll(host::MessageType::Destroy).size(), 1u);

    // A second close request (the desktop's quit after the window's own) finds no window.
    host::DefaultWindowProcedure(Make(host::MessageType::Close));
    EXPECT_TRUE(TakeAll(host::MessageType::Destroy).empty());
    host::DestroyHostWindow(window);
}

TEST_F(MessagesTest, OtherMessagesAreIgnoredByTheDefaultProcedure) {
    host::HostWindow* window = host::CreateHostWindow("Messages", 0, 0, 32, 32, false, 0);
    ASSERT_NE(window, nullptr);
    host::DefaultWindowProcedure(Make(host::MessageType::KeyDown, 'Q'));
    // Destroy only reports a close; handling it must not cause one.
    host::DefaultWindowProcedure(Make(host::MessageType::Destroy));
    EXPECT_FALSE(host::IsHostWindowClosed(window));
    host::DestroyHostWindow(window);
}

TEST_F(MessagesTest, TerminationSignalBecomesClose) {
    host::HostWindow* window = host::CreateHostWindow("Messages", 0, 0, 32, 32, false, 0);
    ASSERT_NE(window, nullptr);
    host::ClearMessages();

    std::raise(SIGTERM);  // the process goes on: the signal is only a request
    const std::vector<host::Message> closes = TakeAll(host::MessageType::Close);
    ASSERT_EQ(closes.size(), 1u);
    // The installed procedure merely records the message, so the window stays open until the
    // default procedure gets it on the next line.
    host::DispatchMessage(closes[0]);
    host::DefaultWindowProcedure(closes[0]);
    EXPECT_TRUE(host::IsHostWindowClosed(window));
    host::DestroyHostWindow(window);
}

}  // namespace
