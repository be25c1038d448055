// The accessibility interface of the platform: strings and variants, handing an object over
// through WM_GETOBJECT, and the window's standard accessible object (name, role, state, place,
// focus), which answers "disconnected" once its window is gone.
#include "platform/vcl/std_accessible.h"

#include "tests/platform/vcl/vcl_test_support.h"
#include "platform/vcl/stdctrls/edit.h"

namespace {

using StdAccessibleTest = VclTest;

// Converts the address of a typed interface pointer to the void** out-parameter that the query
// functions take.
template <class T>
void** out(T** p) {
    return reinterpret_cast<void**>(p);
}

TEST(OleAccessible, StringsVariantsAndTheHandOver) {
    // "Kolumna" has seven UTF-16 units, and the length reported excludes the terminator.
    BSTR s = SysAllocString(u"Kolumna");
    EXPECT_EQ(SysStringLen(s), 7u);
    EXPECT_EQ(UnicodeString(s), u"Kolumna");
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = s;
    // VariantClear frees the BSTR the variant holds and leaves it VT_EMPTY, so s must not be freed
    // again.
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    // Only the next allocation fails; the one after it succeeds again.
    fail_next_sys_allocations(1);
    EXPECT_EQ(SysAllocString(u"x"), nullptr);
    BSTR again = SysAllocString(u"x");
    EXPECT_NE(again, nullptr);
    SysFreeString(again);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    // With no object there is nothing to hand over, so the LRESULT is 0. An LRESULT that
    // LresultFromObject never produced is refused with E_INVALIDARG.
    EXPECT_EQ(LresultFromObject(IID_IAccessible, 0, nullptr), 0);
    void* none = nullptr;
    EXPECT_EQ(ObjectFromLresult(12345, IID_IAccessible, 0, &none), E_INVALIDARG);
}

TEST_F(StdAccessibleTest, TheStandardObjectSpeaksForTheWindow) {
    TForm* f = NewForm();
    f->Caption = u"Filtr";
    auto* edit = new TEdit(f);
    edit->Parent = f;
    f->Show();
    IAccessible* acc = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(f->Handle(), OBJID_CLIENT, IID_IAccessible, out(&acc)), S_OK)
        << "no answer to WM_GETOBJECT: the standard object";
    BSTR name = nullptr;
    // Child id 0 means the object itself. Id 3 names no child, so get_accRole answers
    // E_INVALIDARG.
    EXPECT_EQ(acc->get_accName(VariantI4(0), &name), S_OK);
    EXPECT_EQ(UnicodeString(name), u"Filtr");
    SysFreeString(name);
    VARIANT v;
    EXPECT_EQ(acc->get_accRole(VariantI4(0), &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(acc->get_accRole(VariantI4(3), &v), E_INVALIDARG);
    edit->SetFocus();
    EXPECT_EQ(acc->get_accState(VariantI4(0), &v), S_OK);
    EXPECT_EQ(v.lVal, STATE_SYSTEM_FOCUSABLE);
    // The focus is in the edit, so the form's client object reports only FOCUSABLE and answers
    // S_FALSE for focus.
    EXPECT_EQ(acc->get_accFocus(&v), S_FALSE);
    IAccessible* e = nullptr;
    ASSERT_EQ(CreateStdAccessibleObject(edit->Handle(), OBJID_CLIENT, IID_IAccessible, out(&e)), S_OK);
    EXPECT_EQ(e->get_accState(VariantI4(0), &v), S_OK);
    EXPECT_EQ(v.lVal, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
    // The edit's own object holds the focus and names it as a VT_I4 child id.
    EXPECT_EQ(e->get_accFocus(&v), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    edit->Enabled = false;
    EXPECT_EQ(e->get_accState(VariantI4(0), &v), S_OK);
    EXPECT_TRUE(v.lVal & STATE_SYSTEM_UNAVAILABLE);
    LONG l, t, w, h;
    EXPECT_EQ(acc->accLocation(&l, &t, &w, &h, VariantI4(0)), S_OK);
    EXPECT_EQ(TPoint(l, t), f->ClientOrigin());
    EXPECT_EQ(w, 300);
    f->Hide();
    EXPECT_EQ(acc->get_accState(VariantI4(0), &v), S_OK);
    EXPECT_TRUE(v.lVal & STATE_SYSTEM_INVISIBLE);
    delete edit;
    // Deleting the edit destroys its window, so its object answers RPC_E_DISCONNECTED. Both
    // Release calls reach 0, so each object had one reference.
    EXPECT_EQ(e->get_accName(VariantI4(0), &name), RPC_E_DISCONNECTED) << "its window is gone";
    EXPECT_EQ(e->Release(), 0u);
    EXPECT_EQ(acc->Release(), 0u);
    // Only OBJID_CLIENT is served here; OBJID_WINDOW is refused.
    EXPECT_EQ(CreateStdAccessibleObject(f->Handle(), OBJID_WINDOW, IID_IAccessible, out(&e)), E_INVALIDARG);
}

}  // namespace

namespace {

TEST_F(StdAccessibleTest, EventsReachTheBackendWithTheirWindow) {
    TForm* f = NewForm();
    auto* edit = new TEdit(f);
    edit->Parent = f;
    f->Show();
    driver.Backend().ClearAccessibleEvents();
    // The event is keyed by the edit's top-level window, with the edit's handle as Source and the
    // child id passed through unchanged. The call with a null handle has no control and is
    // dropped, which leaves exactly one event.
    NotifyWinEvent(EVENT_OBJECT_FOCUS, edit->Handle(), OBJID_CLIENT, 2005);
    NotifyWinEvent(EVENT_OBJECT_FOCUS, nullptr, OBJID_CLIENT, 1);  // no control: not forwarded
    const auto& events = driver.Backend().AccessibleEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Window, f->TopLevelWindow()->Id());
    EXPECT_EQ(events[0].Source, reinterpret_cast<std::uintptr_t>(edit->Handle()));
    EXPECT_EQ(events[0].Event, EVENT_OBJECT_FOCUS);
    EXPECT_EQ(events[0].ChildId, 2005);
    EXPECT_TRUE(AccessibleObjectsOf(f->TopLevelWindow()->Id()).empty()) << "no control answers for itself";
}

}  // namespace
