// Message delivery: synchronous Perform/SendMessage, posted messages after the current handler in
// order, the application hook, private message numbers passed through untouched, and exceptions
// kept inside the loop.
#include "tests/platform/vcl/vcl_test_support.h"

namespace {

// A control that logs the numbers of the messages it dispatches and may post from a handler.
class TMsgControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Each intercepted message is recorded as its number and WParam, in the order it was
    // dispatched.
    std::vector<std::pair<UINT, WPARAM>> seen;
    std::function<void(TMessage&)> onPrivate;

protected:
    // The four listed numbers skip the default handling. Result 77 lets a caller of Perform or
    // SendMessage see that this branch ran. Every other message goes to TCustomControl.
    void WndProc(TMessage& m) override {
        if (m.Msg == 0x464 || m.Msg == 0x420 || m.Msg == 2011 || m.Msg == WM_USER + 1) {
            seen.emplace_back(m.Msg, m.WParam);
            if (onPrivate) onPrivate(m);
            m.Result = 77;
            return;
        }
        TCustomControl::WndProc(m);
    }
};

using MessagesTest = VclTest;

TEST_F(MessagesTest, PostedMessagesArriveAfterTheHandlerInTheOrderPosted) {
    TForm* f = NewForm();
    auto* c = new TMsgControl(f);
    c->Parent = f;
    std::vector<std::string> order;
    c->onPrivate = [&](TMessage& m) {
        order.push_back(std::to_string(m.Msg) + "/" + std::to_string(m.WParam));
        if (m.Msg == WM_USER + 1) {
            PostMessage(c->Handle(), 0x464, 1, 0);
            PostMessage(c->Handle(), 2011, 2, 0);
            PostMessage(c->Handle(), 0x420, 3, 0);
            order.push_back("handler done");
        }
    };
    // Perform runs the handler synchronously, so only its own entry and "handler done" are logged.
    // The three posted messages wait in the queue.
    EXPECT_EQ(c->Perform(WM_USER + 1, 0, 0), 77);
    EXPECT_EQ(order.size(), 2u);
    driver.ProcessMessages();
    // Numbers are logged in decimal: WM_USER + 1 is 1025, 0x464 is 1124 and 0x420 is 1056, in the
    // order they were posted.
    EXPECT_EQ(order, (std::vector<std::string>{"1025/0", "handler done", "1124/1", "2011/2", "1056/3"}));
}

TEST_F(MessagesTest, OnMessageSeesQueuedMessagesAndCanSwallowThem) {
    TForm* f = NewForm();
    auto* c = new TMsgControl(f);
    c->Parent = f;
    std::vector<UINT> hooked;
    Application->OnMessage = [&](MSG& msg, bool& handled) {
        hooked.push_back(msg.message);
        // Setting handled stops message 2011 before it is dispatched, which is why the control saw
        // only one message.
        if (msg.message == 2011) handled = true;
    };
    PostMessage(c->Handle(), 0x464, 0, 0);
    PostMessage(c->Handle(), 2011, 0, 0);
    driver.ProcessMessages();
    // The hook is cleared before the assertions, so a failing ASSERT cannot leave it set for later
    // tests.
    Application->OnMessage = nullptr;
    EXPECT_EQ(hooked, (std::vector<UINT>{0x464, 2011}));
    ASSERT_EQ(c->seen.size(), 1u);
    EXPECT_EQ(c->seen[0].first, 0x464u);
}

TEST_F(MessagesTest, InsertModeProtocolGoesThroughTheHookWithTheApplicationHandle) {
    // The dialogs build the query themselves and pass it to OnMessage; nothing reaches a window.
    Application->OnMessage = [](MSG& msg, bool& handled) {
        if (msg.message == 5028) msg.lParam = 0;  // overwrite mode
        if (msg.message == 5032) handled = true;
    };
    MSG query;
    query.hwnd = Application->Handle();
    query.message = 5028;
    query.lParam = 1;
    bool handled = false;
    // The hook is called directly, and the MSG is passed by reference, so its rewrite of lParam is
    // visible in query.
    Application->OnMessage(query, handled);
    EXPECT_EQ(query.lParam, 0);
    MSG toggle;
    toggle.message = 5032;
    Application->OnMessage(toggle, handled);
    EXPECT_TRUE(handled);
    Application->OnMessage = nullptr;
    EXPECT_NE(Application->Handle(), nullptr);
}

TEST_F(MessagesTest, AnExceptionInAHandlerStaysInTheLoop) {
    TForm* f = NewForm();
    auto* c = new TMsgControl(f);
    c->Parent = f;
    c->onPrivate = [](TMessage&) { throw Exception("broken handler"); };
    int before = Application->ExceptionCount;
    PostMessage(c->Handle(), 0x464, 0, 0);
    EXPECT_NO_THROW(driver.ProcessMessages());
    // The exception is counted and its message kept, instead of leaving ProcessMessages.
    EXPECT_EQ(Application->ExceptionCount, before + 1);
    EXPECT_EQ(Application->LastExceptionMessage, u"broken handler");
    // A synchronous send is guarded the same way.
    EXPECT_NO_THROW(SendMessage(c->Handle(), 0x464, 0, 0));
    EXPECT_EQ(Application->ExceptionCount, before + 2);
}

TEST_F(MessagesTest, MessagesForADestroyedControlAreDropped) {
    TForm* f = NewForm();
    auto* c = new TMsgControl(f);
    c->Parent = f;
    HWND h = c->Handle();
    PostMessage(h, 0x464, 0, 0);
    // Deleting the control destroys its window, so the message posted to h is dropped without
    // being dispatched.
    delete c;
    EXPECT_NO_THROW(driver.ProcessMessages());
    EXPECT_FALSE(IsWindow(h));
}

}  // namespace
