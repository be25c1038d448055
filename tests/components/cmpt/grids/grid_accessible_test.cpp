// The grid's accessible object and the accessible base under it: valid child ids (0, real cells
// only), names with the column caption once per column and whole rows, roles, states with and
// without focus, the enumeration (Next, Skip, Reset, Clone), the base's fixed answers, the object
// kept across new windows, and every answer after the grid is gone.
#include "components/cmpt/grids/grid_accessible.h"

#include <gtest/gtest.h>

#include "platform/automation/driver.h"
#include "platform/backend/backend.h"
#include "platform/vcl/form.h"
#include "platform/vcl/std_accessible.h"
#include "platform/vcl/top_level_window.h"
#include "tests/components/cmpt/grids/accessible_grid_double.h"

namespace {

// Takes ownership of a BSTR handed out by the object: copies it, then frees it, so a null one
// gives an empty string.
UnicodeString take(BSTR s) {
    UnicodeString out = s ? UnicodeString(s) : UnicodeString();
    SysFreeString(s);
    return out;
}

// A 300 by 200 form holding a grid double of 5 columns and 4 rows. Its accessible object comes
// from the window's client object and is released in TearDown unless a test has already released
// it and set acc to null.
struct GridAccessibleTest : ::testing::Test {
    void SetUp() override {
        form.SetClientSize(300, 200);
        grid = new TAccessibleGridDouble(&form, 5, 4);
        form.Show();
        ASSERT_EQ(AccessibleObjectFromWindow(grid->Handle(), OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&acc)),
                  S_OK);
    }
    void TearDown() override {
        if (acc) acc->Release();
        delete grid;
    }
    // A failing call comes back as its HRESULT in angle brackets, so success and failure compare
    // as strings.
    UnicodeString name(LONG id) {
        BSTR s = nullptr;
        const HRESULT hr = acc->get_accName(VariantI4(id), &s);
        return hr == S_OK ? take(s) : u"<" + Utf8ToUtf16(std::to_string(hr)) + u">";
    }
    LONG role(LONG id) {
        VARIANT v;
        return acc->get_accRole(VariantI4(id), &v) == S_OK ? v.lVal : -1;
    }
    // fetched starts at 99, so a Next that never writes it would show up as wrong ids or a crash.
    std::vector<LONG> next(ULONG n, HRESULT expected) {
        std::vector<VARIANT> items(n);
        ULONG fetched = 99;
        // The two static casts reach the IEnumVARIANT base through GridAccessible with the pointer
        // adjusted, which a reinterpret_cast would not do.
        EXPECT_EQ(static_cast<IEnumVARIANT*>(static_cast<VO::GridAccessible*>(acc))->Next(n, items.data(), &fetched), expected);
        std::vector<LONG> ids;
        for (ULONG i = 0; i < fetched; ++i) ids.push_back(items[i].lVal);
        return ids;
    }
    IEnumVARIANT* enumerator() { return static_cast<VO::GridAccessible*>(acc); }

    TDriver driver;
    TForm form{nullptr, 0};
    TAccessibleGridDouble* grid = nullptr;
    IAccessible* acc = nullptr;
};

TEST_F(GridAccessibleTest, OnlyTheGridAndItsRealCellsAreValid) {
    struct Case {
        LONG id;
        const char16_t* name;
    };
    grid->col = 3;  // no column caption for these: the current column was announced below
    name(1);
    // Child ids are row * 1000 + column + 1, so 2005 is row 2, column 4. Column 5 (id 6, 3006),
    // row 4 (4001) and column 999 of row 0 (id 1000) fall outside this 5 by 4 grid, as do negative
    // ids.
    const Case cases[] = {{0, u"grid.results"}, {1, u"r0c0"},   {5, u"r0c4"},       {2005, u"r2c4"},
                          {3001, u"r3c0"},      {-1, nullptr},  {6, nullptr},       {4001, nullptr},
                          {1000, nullptr},      {3006, nullptr}, {999999, nullptr}, {-2000, nullptr}};
    for (const Case& c : cases) {
        if (c.name) {
            EXPECT_EQ(name(c.id), c.name) << c.id;
            EXPECT_NE(role(c.id), -1) << c.id;
        } else {
            EXPECT_EQ(name(c.id), u"<" + Utf8ToUtf16(std::to_string(E_INVALIDARG)) + u">") << c.id;
            VARIANT v;
            v.vt = VT_I4;
            EXPECT_EQ(acc->get_accRole(VariantI4(c.id), &v), E_INVALIDARG) << c.id;
            // A refused id leaves the out VARIANT as VT_EMPTY and the out child null, even though
            // both were preset.
            EXPECT_EQ(v.vt, VT_EMPTY);
            IDispatch* d = reinterpret_cast<IDispatch*>(1);
            EXPECT_EQ(acc->get_accChild(VariantI4(c.id), &d), E_INVALIDARG);
            EXPECT_EQ(d, nullptr);
        }
    }
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    IDispatch* d = nullptr;
    // A child id that is not VT_I4 is refused.
    EXPECT_EQ(acc->get_accChild(text, &d), E_INVALIDARG);
    EXPECT_EQ(acc->get_accChild(VariantI4(2), &d), S_FALSE) << "cells are simple elements";
    LONG count = 0;
    EXPECT_EQ(acc->get_accChildCount(&count), S_OK);
    // 5 columns times 4 rows.
    EXPECT_EQ(count, 20);
}

TEST_F(GridAccessibleTest, ColumnsPast999AreNotNamedAndHugeGridsKeepTheirIdsInRange) {
    grid->cols = 1200;
    LONG count = 0;
    acc->get_accChildCount(&count);
    // 4 rows times 1000: the ids give each row only columns 0 to 999, so columns 1000 and above
    // get none.
    EXPECT_EQ(count, 4000);
    grid->col = 999;
    EXPECT_EQ(name(1000), u"Kolumna:K999:r0c999");
    EXPECT_EQ(name(1001), u"r1c0");
    // 2'147'482 named rows times 1000 columns gives 2'147'482'000 children, below LONG's maximum
    // of 2'147'483'647. The last named row, 2'147'481, starts at id 2'147'481'001.
    EXPECT_EQ(VO::GridAccessible::named_rows(3'000'000), 2'147'482);
    grid->rows = 3'000'000;
    acc->get_accChildCount(&count);
    EXPECT_EQ(count, 2'147'482'000) << "the rows whose ids fit";
    EXPECT_EQ(name(2'147'481'001), u"r2147481c0");
}

// The caption prefix "Kolumna:<caption>:" comes on the first name asked after the current column
// changes, and is not repeated for the next cell. Going back to column 0 announces it again.
TEST_F(GridAccessibleTest, TheColumnCaptionIsSpokenOnceOnEnteringAColumn) {
    EXPECT_EQ(name(1), u"r0c0") << "column 0 counts as announced";
    grid->col = 1;
    EXPECT_EQ(name(2), u"Kolumna:Typ:r0c1");
    EXPECT_EQ(name(1002), u"r1c1");
    grid->col = 2;
    EXPECT_EQ(name(3), u"r0c2") << "a blank caption says nothing";
    grid->col = 0;
    EXPECT_EQ(name(1), u"Kolumna:Nazwa:r0c0");
    // With rowSelect, any cell's id names its whole row, one "- " line per cell, and has the row
    // role.
    grid->rowSelect = true;
    EXPECT_EQ(name(2001), u"\n- r2c0\n- r2c1\n- r2c2\n- r2c3\n- r2c4");
    EXPECT_EQ(role(2001), ROLE_SYSTEM_ROW);
    grid->rowSelect = false;
    EXPECT_EQ(role(2001), ROLE_SYSTEM_CELL);
    EXPECT_EQ(role(0), ROLE_SYSTEM_TABLE);
    // When the next BSTR allocation fails, the name call reports E_OUTOFMEMORY.
    fail_next_sys_allocations(1);
    BSTR s = nullptr;
    EXPECT_EQ(acc->get_accName(VariantI4(1), &s), E_OUTOFMEMORY);
}

TEST_F(GridAccessibleTest, StatesFocusAndSelection) {
    grid->row = 2;
    grid->col = 3;
    grid->SetFocus();
    VARIANT v;
    // 2004 is the current cell (row 2, column 3). Its state differs from its neighbour 2003 only
    // while the grid has the focus.
    EXPECT_EQ(acc->get_accState(VariantI4(2004), &v), S_OK);
    EXPECT_EQ(v.lVal, 0x300004);
    EXPECT_EQ(acc->get_accState(VariantI4(2003), &v), S_OK);
    EXPECT_EQ(v.lVal, 0x300000);
    EXPECT_EQ(acc->get_accState(VariantI4(0), &v), S_OK);
    EXPECT_EQ(v.lVal, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED) << "the window's own state";
    // The focus is reported as the grid itself (VT_I4 0), while the selection names the current
    // cell.
    EXPECT_EQ(acc->get_accFocus(&v), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 0);
    EXPECT_EQ(acc->get_accSelection(&v), S_OK);
    EXPECT_EQ(v.lVal, 2004);
    ::SetFocus(form.Handle());
    EXPECT_EQ(acc->get_accState(VariantI4(2004), &v), S_OK);
    EXPECT_EQ(v.lVal, 0x300000) << "the grid lost the focus";
    EXPECT_EQ(acc->get_accFocus(&v), S_FALSE);
    EXPECT_EQ(v.vt, VT_EMPTY);
}

TEST_F(GridAccessibleTest, TheEnumerationCoversRealCellsOnly) {
    grid->cols = 3;
    grid->rows = 2;
    // Ids come row by row over real cells only: 3 columns by 2 rows give 1, 2, 3, 1001, 1002,
    // 1003. Asking for more than remain returns the rest with S_FALSE, and at the end S_FALSE with
    // none.
    EXPECT_EQ(next(4, S_OK), (std::vector<LONG>{1, 2, 3, 1001}));
    EXPECT_EQ(next(10, S_FALSE), (std::vector<LONG>{1002, 1003}));
    EXPECT_EQ(next(1, S_FALSE), std::vector<LONG>{});
    EXPECT_EQ(enumerator()->Reset(), S_OK);
    EXPECT_EQ(enumerator()->Skip(2), S_OK);
    EXPECT_EQ(next(1, S_OK), std::vector<LONG>{3});
    IEnumVARIANT* clone = nullptr;
    ASSERT_EQ(enumerator()->Clone(&clone), S_OK);
    // The clone starts at its source's position.
    EXPECT_EQ(static_cast<VO::Accessible*>(clone)->enumeration_position(), 3u);
    VARIANT item;
    EXPECT_EQ(clone->Next(1, &item, nullptr), S_OK);
    EXPECT_EQ(item.lVal, 1001);
    EXPECT_EQ(clone->Release(), 0u) << "the clone's one reference";
    // Skipping past the end returns S_FALSE and holds the position at the count, 6.
    EXPECT_EQ(enumerator()->Skip(100), S_FALSE);
    EXPECT_EQ(static_cast<VO::Accessible*>(enumerator())->enumeration_position(), 6u) << "held at the count";
    ULONG fetched = 7;
    EXPECT_EQ(enumerator()->Next(1, nullptr, &fetched), E_INVALIDARG);
    EXPECT_EQ(fetched, 0u);
    // After the shape changes, Reset enumerates the new cells, here one column of three rows.
    grid->cols = 1;
    grid->rows = 3;
    enumerator()->Reset();
    EXPECT_EQ(next(10, S_FALSE), (std::vector<LONG>{1, 1001, 2001}));
}

TEST_F(GridAccessibleTest, TheBasesFixedAnswers) {
    IUnknown* u = nullptr;
    EXPECT_EQ(acc->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&u)), S_OK);
    EXPECT_EQ(static_cast<void*>(u), static_cast<void*>(acc));
    IEnumVARIANT* e = nullptr;
    EXPECT_EQ(acc->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&e)), S_OK);
    // One QueryInterface for IUnknown gives back the same pointer, and each successful
    // QueryInterface adds a reference.
    EXPECT_EQ(e->Release(), 3u) << "the grid's, ours and the first answer's";
    EXPECT_EQ(u->Release(), 2u);
    void* none = reinterpret_cast<void*>(1);
    // An unknown interface is refused and its out pointer cleared.
    EXPECT_EQ(acc->QueryInterface(GUID{1, 2, 3, {}}, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    UINT n = 9;
    EXPECT_EQ(acc->GetTypeInfoCount(&n), E_NOTIMPL);
    EXPECT_EQ(n, 0u);
    VARIANT r;
    EXPECT_EQ(acc->Invoke(0, IID_IUnknown, 0, 0, nullptr, &r, nullptr, nullptr), E_NOTIMPL);
    BSTR s = nullptr;
    EXPECT_EQ(acc->get_accValue(VariantI4(1), &s), E_NOTIMPL);
    EXPECT_EQ(acc->get_accHelp(VariantI4(-5), &s), S_FALSE) << "no child check";
    LONG topic = 0;
    EXPECT_EQ(acc->get_accHelpTopic(&s, VariantI4(1), &topic), S_FALSE);
    EXPECT_EQ(acc->get_accKeyboardShortcut(VariantI4(0), &s), S_FALSE) << "the window's answer";
    EXPECT_EQ(acc->accDoDefaultAction(VariantI4(1)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(acc->put_accValue(VariantI4(1), nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(acc->put_accName(VariantI4(1), nullptr), E_NOTIMPL);
    EXPECT_EQ(acc->accSelect(0, VariantI4(1)), E_NOTIMPL);
    LONG l = 1, t = 1, w = 1, h = 1;
    EXPECT_EQ(acc->accLocation(&l, &t, &w, &h, VariantI4(1)), E_NOTIMPL);
    // The four outputs were preset to 1 and come back zeroed.
    EXPECT_EQ(l + t + w + h, 0);
    IDispatch* parent = nullptr;
    EXPECT_EQ(acc->get_accParent(&parent), S_FALSE) << "the window's answer";
}

TEST_F(GridAccessibleTest, TheObjectFollowsNewWindowsAndIsKeptByTheGrid) {
    IAccessible* again = nullptr;
    AccessibleObjectFromWindow(grid->Handle(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&again));
    // A second request for the window's object returns the one already made.
    EXPECT_EQ(again, acc) << "one object per grid";
    again->Release();
    grid->RecreateWnd();
    grid->HandleNeeded();
    grid->SetFocus();
    VARIANT v;
    // After RecreateWnd and a new handle, the kept object reports the new window's focus.
    EXPECT_EQ(acc->get_accState(VariantI4(0), &v), S_OK) << "attached to the new window";
    EXPECT_TRUE(v.lVal & STATE_SYSTEM_FOCUSED);
}

// After the grid is deleted the object lives on through the test's reference. Every call returns
// RPC_E_DISCONNECTED, while reference counting and QueryInterface still work.
TEST_F(GridAccessibleTest, EverythingAfterTheGridIsGoneAnswersDisconnected) {
    IEnumVARIANT* e = enumerator();
    delete grid;
    grid = nullptr;
    const HRESULT gone = RPC_E_DISCONNECTED;
    const VARIANT one = VariantI4(1), self = VariantI4(0);
    BSTR s = nullptr;
    VARIANT v;
    LONG count = 0, topic = 0;
    IDispatch* d = nullptr;
    ULONG fetched = 0;
    IEnumVARIANT* clone = nullptr;
    EXPECT_EQ(acc->get_accName(one, &s), gone);
    EXPECT_EQ(acc->get_accName(self, &s), gone);
    EXPECT_EQ(acc->get_accRole(one, &v), gone);
    EXPECT_EQ(acc->get_accState(one, &v), gone);
    EXPECT_EQ(acc->get_accState(self, &v), gone);
    EXPECT_EQ(acc->get_accChildCount(&count), gone);
    EXPECT_EQ(acc->get_accChild(one, &d), gone);
    EXPECT_EQ(acc->get_accParent(&d), gone);
    EXPECT_EQ(acc->get_accValue(one, &s), gone);
    EXPECT_EQ(acc->get_accDescription(one, &s), gone);
    EXPECT_EQ(acc->get_accHelp(one, &s), gone);
    EXPECT_EQ(acc->get_accHelpTopic(&s, one, &topic), gone);
    EXPECT_EQ(acc->get_accKeyboardShortcut(self, &s), gone);
    EXPECT_EQ(acc->get_accFocus(&v), gone);
    EXPECT_EQ(acc->get_accSelection(&v), gone);
    EXPECT_EQ(acc->get_accDefaultAction(one, &s), gone);
    EXPECT_EQ(acc->accDoDefaultAction(one), gone);
    EXPECT_EQ(acc->put_accName(one, nullptr), gone);
    EXPECT_EQ(acc->put_accValue(one, nullptr), gone);
    EXPECT_EQ(acc->Invoke(0, IID_IUnknown, 0, 0, nullptr, &v, nullptr, nullptr), gone);
    EXPECT_EQ(e->Next(1, &v, &fetched), gone);
    EXPECT_EQ(e->Skip(1), gone);
    EXPECT_EQ(e->Reset(), gone);
    EXPECT_EQ(e->Clone(&clone), gone);
    // A refused Clone leaves its out pointer null.
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(acc->AddRef(), 2u);
    IUnknown* u = nullptr;
    EXPECT_EQ(acc->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&u)), S_OK);
    EXPECT_EQ(acc->Release(), 2u);
    EXPECT_EQ(acc->Release(), 1u);
    EXPECT_EQ(acc->Release(), 0u) << "freed with the last reference";
    // Cleared so TearDown does not release the freed object. grid was already cleared, so
    // TearDown's delete does nothing.
    acc = nullptr;
}

}  // namespace

namespace {

TEST_F(GridAccessibleTest, TheWindowSystemFindsTheGridsObject) {
    // The top-level window lists one accessible object: the grid's, with the grid's handle as its
    // source.
    auto objects = AccessibleObjectsOf(form.TopLevelWindow()->Id());
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].Source, reinterpret_cast<std::uintptr_t>(grid->Handle()));
    EXPECT_EQ(objects[0].Object, acc);
    // The listed object is released here, balancing the reference the listing gives out.
    objects[0].Object->Release();
}

}  // namespace
