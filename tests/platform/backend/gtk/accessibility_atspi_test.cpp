// What a screen reader holds of a window's accessible objects on the real accessibility bus, once
// the window is destroyed or its table holds fewer children: a client with its cache off holds the
// window, a control's table and the table's children, and asks them again. Objects that are gone
// answer as defunct, and the accessibility layer neither calls into the control's object after its
// window is destroyed (its code may leave the process with the window) nor keeps a reference to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/rtl/unicode_string.h"
#include "platform/vcl/custom_control.h"
#include "platform/vcl/form.h"
#include "platform/win/messages.h"
#include "platform/win/ole_accessible.h"
#include "platform/win/win_events.h"
#include "tests/platform/backend/gtk/held_objects_client.h"

namespace {

using atspi_held::answer_of;
using atspi_held::defunct;
using atspi_held::field;

// A table of `count` cells, ids 1..count, named "cell <id>"; it counts the questions it is asked
// once told that its window is gone.
class TProbeTable final : public IAccessible, public IEnumVARIANT {
public:
    int count = 6;
    // Cells answer to ids 1..count and id 0 is the table itself, so lowering this between reorder
    // events shrinks the table that the client sees.
    bool gone = false;
    // The test sets this only after the form is destroyed; from then on every counted question
    // raises calls_when_gone.
    int calls_when_gone = 0;
    // Starts at 1 for the fixture's own hold; QueryInterface and AddRef raise it and Release
    // lowers it, so a final value of 1 shows that every reference taken was given back.
    int refs = 1;

    // IUnknown, IDispatch and IAccessible all resolve to the IAccessible base, so the object has
    // one identity; IEnumVARIANT lets the caller walk the children through Next.
    HRESULT QueryInterface(REFIID riid, void** object) override {
        asked();
        if (riid == IID_IEnumVARIANT) *object = static_cast<IEnumVARIANT*>(this);
        else if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) *object = static_cast<IAccessible*>(this);
        else return *object = nullptr, E_NOINTERFACE;
        ++refs;
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++refs); }
    // Release never deletes, because the object lives as a fixture member.
    ULONG Release() override { return static_cast<ULONG>(--refs); }  // the test owns it

    // These four IDispatch methods do not call asked(), so they are never counted as questions.
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, char16_t**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

    HRESULT get_accParent(IDispatch** parent) override { return *parent = nullptr, asked(), S_FALSE; }
    HRESULT get_accChildCount(LONG* n) override { return *n = count, asked(), S_OK; }
    HRESULT get_accChild(VARIANT, IDispatch** child) override { return *child = nullptr, asked(), S_FALSE; }
    // Id 0 is named "probe" and id n is named "cell n"; the client's child index 5 is id 6, hence
    // "cell 6".
    HRESULT get_accName(VARIANT child, BSTR* name) override {
        *name = nullptr;
        // valid() has already counted the question, even when the id is rejected.
        if (!valid(child)) return E_INVALIDARG;
        const std::string text = child.lVal == 0 ? "probe" : "cell " + std::to_string(child.lVal);
        *name = SysAllocString(Utf8ToUtf16(text).c_str());
        return S_OK;
    }
    HRESULT get_accValue(VARIANT, BSTR* v) override { return *v = nullptr, asked(), E_NOTIMPL; }
    HRESULT get_accDescription(VARIANT, BSTR* d) override { return *d = nullptr, asked(), E_NOTIMPL; }
    HRESULT get_accRole(VARIANT child, VARIANT* role) override {
        VariantInit(role);
        if (!valid(child)) return E_INVALIDARG;
        *role = VariantI4(child.lVal == 0 ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_CELL);
        return S_OK;
    }
    HRESULT get_accState(VARIANT child, VARIANT* state) override {
        VariantInit(state);
        if (!valid(child)) return E_INVALIDARG;
        *state = VariantI4(STATE_SYSTEM_FOCUSABLE);
        return S_OK;
    }
    HRESULT get_accHelp(VARIANT, BSTR* h) override { return *h = nullptr, asked(), S_FALSE; }
    HRESULT get_accHelpTopic(BSTR* f, VARIANT, LONG*) override { return *f = nullptr, asked(), S_FALSE; }
    HRESULT get_accKeyboardShortcut(VARIANT, BSTR* k) override { return *k = nullptr, asked(), S_FALSE; }
    HRESULT get_accFocus(VARIANT* child) override { return VariantInit(child), asked(), S_FALSE; }
    HRESULT get_accSelection(VARIANT* child) override { return VariantInit(child), asked(), S_FALSE; }
    HRESULT get_accDefaultAction(VARIANT, BSTR* a) override { return *a = nullptr, asked(), S_FALSE; }
    HRESULT accSelect(LONG, VARIANT) override { return asked(), E_NOTIMPL; }
    HRESULT accLocation(LONG*, LONG*, LONG*, LONG*, VARIANT) override { return asked(), E_NOTIMPL; }
    HRESULT accNavigate(LONG, VARIANT, VARIANT*) override { return asked(), E_NOTIMPL; }
    HRESULT accHitTest(LONG, LONG, VARIANT*) override { return asked(), E_NOTIMPL; }
    HRESULT accDoDefaultAction(VARIANT) override { return asked(), E_NOTIMPL; }
    HRESULT put_accName(VARIANT, BSTR) override { return asked(), E_NOTIMPL; }
    HRESULT put_accValue(VARIANT, BSTR) override { return asked(), E_NOTIMPL; }

    // Hands out ids position+1 up to count; with count 6 after Reset, Next(4) yields 1..4 with
    // S_OK, and a second Next(4) yields 5 and 6 with fetched 2 and S_FALSE.
    HRESULT Next(ULONG n, VARIANT* items, ULONG* fetched) override {
        asked();
        ULONG got = 0;
        while (got < n && position < count) items[got++] = VariantI4(++position);
        if (fetched) *fetched = got;
        return got == n ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG n) override {
        // Clamped so that a later Next never hands out an id past count.
        position = std::min<LONG>(count, position + static_cast<LONG>(n));
        return asked(), S_OK;
    }
    HRESULT Reset() override { return position = 0, asked(), S_OK; }
    HRESULT Clone(IEnumVARIANT** copy) override { return *copy = nullptr, asked(), E_NOTIMPL; }

private:
    // Before gone is set, questions are not counted, so any asked while the window still exists
    // are ignored.
    void asked() { calls_when_gone += gone ? 1 : 0; }
    bool valid(const VARIANT& child) {
        asked();
        // Accepts 0..count inclusive; once count is 2, ids 3 to 6 get E_INVALIDARG.
        return child.vt == VT_I4 && child.lVal >= 0 && child.lVal <= count;
    }
    LONG position = 0;
};

// A control that answers for itself with the probe.
class TProbeControl : public TCustomControl {
public:
    // Given no owner, parented to the form, and the probe is only pointed to, not owned.
    TProbeControl(TWinControl* parent, TProbeTable* probe) : TCustomControl(nullptr), probe_(probe) {
        SetBounds(0, 0, 200, 100);
        SetParent(parent);
    }
    void WndProc(TMessage& Message) override {
        // Only OBJID_CLIENT requests are answered with the probe; every other message, including
        // other object ids, goes to the default handling.
        if (Message.Msg == WM_GETOBJECT && static_cast<LONG>(Message.LParam) == OBJID_CLIENT) {
            Message.Result = LresultFromObject(IID_IAccessible, Message.WParam, static_cast<IAccessible*>(probe_));
            return;
        }
        TCustomControl::WndProc(Message);
    }

private:
    TProbeTable* probe_;
};

class HeldObjectsOnTheBus : public atspi_held::OnTheBus {
protected:
    void SetUp() override {
        OnTheBus::SetUp();
        // The base class skips when the display cannot start; returning here keeps the form from
        // being built without a bus.
        if (IsSkipped()) return;
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetBounds(100, 100, 320, 200);
        form->SetText(u"Probe");
        control = new TProbeControl(form.get(), &probe);
        form->Show();
    }
    void TearDown() override {
        // The form, and with it the control's window, goes before the base tear-down removes the
        // client's folder.
        form.reset();
        OnTheBus::TearDown();
    }

    // Declared before form, so on destruction the form is torn down before the probe that its
    // control points to.
    TProbeTable probe;
    std::unique_ptr<TForm> form;
    TProbeControl* control = nullptr;
};

TEST_F(HeldObjectsOnTheBus, ADestroyedWindowsObjectsAnswerAsDefunctWithoutAskingTheControl) {
    // The client holds the objects once one table is shown, and writes its answers into the
    // fixture's folder.
    atspi_held::HeldObjectsClient client(folder.string(), 1);
    const atspi_held::Block held = client.held();
    // Field 3 is the child count; ASSERT stops the test if the first block never arrived.
    ASSERT_EQ(field(answer_of(held, "table:Probe/probe"), 3), "6") << "the client held no table";
    EXPECT_EQ(field(answer_of(held, "child:Probe/probe:5"), 1), "cell 6");
    // The form is destroyed before gone is set, so only questions asked after the window went are
    // counted.
    form.reset();
    probe.gone = true;
    const atspi_held::Block asked = client.ask_again();
    for (const char* label : {"table:Probe/probe", "child:Probe/probe:0", "child:Probe/probe:5"})
        EXPECT_TRUE(defunct(answer_of(asked, label))) << label << ": " << answer_of(asked, label);
    // The window's own area is gone as well, and field 3 reports no children left.
    EXPECT_TRUE(atspi_held::gone(answer_of(asked, "area:Probe"))) << answer_of(asked, "area:Probe");
    EXPECT_EQ(field(answer_of(asked, "area:Probe"), 3), "0");
    // Zero shows that nothing called into the probe once its window was destroyed.
    EXPECT_EQ(probe.calls_when_gone, 0);
    EXPECT_EQ(probe.refs, 1) << "references kept after the window went";
}

// The table holds fewer children, and then as many as before: the children past the new count
// answer as defunct and stay so; the table's children at those places are new objects.
TEST_F(HeldObjectsOnTheBus, ChildrenPastANewCountAreDefunctAndComeBackAsNewObjects) {
    atspi_held::HeldObjectsClient client(folder.string(), 1);
    ASSERT_EQ(field(answer_of(client.held(), "table:Probe/probe"), 3), "6") << "the client held no table";
    // The reorder event tells the accessibility layer to read the table's children again with the
    // new count.
    probe.count = 2;
    NotifyWinEvent(EVENT_OBJECT_REORDER, control->Handle(), OBJID_CLIENT, CHILDID_SELF);
    const atspi_held::Block fewer = client.ask_again();
    EXPECT_EQ(field(answer_of(fewer, "table:Probe/probe"), 3), "2");
    // Index 1 is still within the new count of 2, so it keeps answering with its name.
    EXPECT_EQ(field(answer_of(fewer, "child:Probe/probe:1"), 1), "cell 2");
    // Indices 2, 3 and 5 lie past the new count and must answer as defunct.
    for (const char* label : {"child:Probe/probe:2", "child:Probe/probe:3", "child:Probe/probe:5"})
        EXPECT_TRUE(defunct(answer_of(fewer, label))) << label << ": " << answer_of(fewer, label);
    // Restoring 6 children must not bring back the objects the client held at indices 2 and up.
    probe.count = 6;
    NotifyWinEvent(EVENT_OBJECT_REORDER, control->Handle(), OBJID_CLIENT, CHILDID_SELF);
    const atspi_held::Block again = client.ask_again();
    // "now:" labels are what the table reports at an index at this moment; "same" means index 1 is
    // still the object the client held.
    EXPECT_EQ(answer_of(again, "now:Probe/probe:1"), "same\tcell 2\tenabled,focusable,sensitive,showing,visible");
    for (const char* index : {"2", "3", "5"}) {
        const std::string label = std::string("child:Probe/probe:") + index;
        EXPECT_TRUE(defunct(answer_of(again, label))) << label << ": " << answer_of(again, label);
        // rfind with position 0 tests for a prefix, so the check passes only when the current
        // child at that index is reported as a new object.
        EXPECT_EQ(answer_of(again, "now:Probe/probe:" + std::string(index)).rfind("new\tcell ", 0), 0u) << answer_of(again, "now:Probe/probe:" + std::string(index));
    }
}

}  // namespace
