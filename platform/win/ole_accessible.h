#pragma once
// The accessibility interfaces that assistive tools query (IAccessible with IDispatch, and
// IEnumVARIANT for the children), the VARIANT and BSTR types they exchange, the roles and states,
// and the hand-over of an object through a window message (LresultFromObject answers
// WM_GETOBJECT; ObjectFromLresult takes the object on the asking side). Objects are reference
// counted: AddRef and Release, the last Release frees.
#include <cstdint>

#include "platform/win/com_types.h"
#include "platform/win/win_types.h"

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
    friend bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using REFIID = const IID&;
extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_IAccessible;   // 618736E0-3C3D-11CF-810C-00AA00389B71
extern const IID IID_IEnumVARIANT;

using ULONG = std::uint32_t;
using DISPID = LONG;
using LCID = DWORD;
using BSTR = char16_t*;

// A string with its length kept before it; null is the empty string. SysAllocString answers null
// when no memory can be had (and for a null text).
BSTR SysAllocString(const char16_t* text);
void SysFreeString(BSTR s);
unsigned SysStringLen(BSTR s);
// Tests: makes the next `count` allocations fail as out of memory.
void fail_next_sys_allocations(int count);

using VARTYPE = std::uint16_t;
constexpr VARTYPE VT_EMPTY = 0, VT_I4 = 3, VT_BSTR = 8, VT_DISPATCH = 9;

class IDispatch;
struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    union {
        LONG lVal;
        BSTR bstrVal;
        IDispatch* pdispVal;
    };
    VARIANT() : lVal(0) {}
};
void VariantInit(VARIANT* v);
// Frees what the variant holds (a string, a reference) and empties it.
HRESULT VariantClear(VARIANT* v);
inline VARIANT VariantI4(LONG value) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

struct ITypeInfo;
struct DISPPARAMS;
struct EXCEPINFO;

class IDispatch : public IUnknown {
public:
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID riid, char16_t** names, UINT count, LCID lcid, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* argError) = 0;

protected:
    ~IDispatch() = default;
};

class IAccessible : public IDispatch {
public:
    virtual HRESULT get_accParent(IDispatch** parent) = 0;
    virtual HRESULT get_accChildCount(LONG* count) = 0;
    virtual HRESULT get_accChild(VARIANT child, IDispatch** object) = 0;
    virtual HRESULT get_accName(VARIANT child, BSTR* name) = 0;
    virtual HRESULT get_accValue(VARIANT child, BSTR* value) = 0;
    virtual HRESULT get_accDescription(VARIANT child, BSTR* description) = 0;
    virtual HRESULT get_accRole(VARIANT child, VARIANT* role) = 0;
    virtual HRESULT get_accState(VARIANT child, VARIANT* state) = 0;
    virtual HRESULT get_accHelp(VARIANT child, BSTR* help) = 0;
    virtual HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) = 0;
    virtual HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) = 0;
    virtual HRESULT get_accFocus(VARIANT* child) = 0;
    virtual HRESULT get_accSelection(VARIANT* children) = 0;
    virtual HRESULT get_accDefaultAction(VARIANT child, BSTR* action) = 0;
    virtual HRESULT accSelect(LONG flags, VARIANT child) = 0;
    virtual HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) = 0;
    virtual HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) = 0;
    virtual HRESULT accHitTest(LONG x, LONG y, VARIANT* child) = 0;
    virtual HRESULT accDoDefaultAction(VARIANT child) = 0;
    virtual HRESULT put_accName(VARIANT child, BSTR name) = 0;
    virtual HRESULT put_accValue(VARIANT child, BSTR value) = 0;

protected:
    ~IAccessible() = default;
};

class IEnumVARIANT : public IUnknown {
public:
    virtual HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumVARIANT** copy) = 0;

protected:
    ~IEnumVARIANT() = default;
};

// Roles and states.
constexpr LONG ROLE_SYSTEM_WINDOW = 9, ROLE_SYSTEM_CLIENT = 10, ROLE_SYSTEM_DIALOG = 18, ROLE_SYSTEM_TABLE = 24,
               ROLE_SYSTEM_ROW = 28, ROLE_SYSTEM_CELL = 29;
constexpr LONG STATE_SYSTEM_UNAVAILABLE = 0x1, STATE_SYSTEM_SELECTED = 0x2, STATE_SYSTEM_FOCUSED = 0x4,
               STATE_SYSTEM_INVISIBLE = 0x8000, STATE_SYSTEM_FOCUSABLE = 0x100000,
               STATE_SYSTEM_SELECTABLE = 0x200000;

// The answer to WM_GETOBJECT for an object (the object gets a reference that the asking side takes
// over with ObjectFromLresult); 0 for a null object.
LRESULT LresultFromObject(REFIID riid, WPARAM wParam, IUnknown* object);
// The object behind such an answer, as the interface asked for (E_INVALIDARG for an answer that
// holds none, E_NOINTERFACE when the object lacks the interface; the answer is used up either way).
HRESULT ObjectFromLresult(LRESULT result, REFIID riid, WPARAM wParam, void** object);
