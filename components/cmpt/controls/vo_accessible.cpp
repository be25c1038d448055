/*
 * Implements one COM object that answers both IAccessible and IEnumVARIANT for a control. The
 * child count, names, roles, states and focus child come from the subclass's operations. The
 * parent, keyboard shortcut, focus and the object's own state come from the window's standard
 * accessible proxy. Questions that read the control or the proxy first pass through check,
 * proxy_ready or a disconnected test. Once disconnect has run, these put RPC_E_DISCONNECTED ahead
 * of any other answer. Next, Skip, Reset and Clone share the enumeration place in position.
 */
#include "components/cmpt/controls/vo_accessible.h"

#include <algorithm>

#include "platform/vcl/std_accessible.h"
#include "platform/win/win_events.h"

namespace VO {

Accessible::Accessible() = default;

Accessible::~Accessible() {
    // Drops the one reference attachWindow took on the proxy.
    if (proxy) proxy->Release();
}

void Accessible::attachWindow(HWND window) {
    // The old proxy is released before a new one is made, so re-attaching keeps a single
    // reference. Clearing it means a null window leaves no proxy, and proxy_ready then answers
    // E_FAIL.
    if (proxy) proxy->Release();
    proxy = nullptr;
    if (window) CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&proxy));
}

void Accessible::disconnect() {
    // The flag is set before the proxy goes, so later questions answer RPC_E_DISCONNECTED rather
    // than E_FAIL.
    disconnected = true;
    attachWindow(nullptr);
}

// Id 0 is the object itself. With 3 children, ids 0 to 3 pass, while 4 or -1 give E_INVALIDARG.
bool Accessible::isValidChild(int childId) { return childId >= 0 && childId <= getChildCount(); }

HRESULT Accessible::check(const VARIANT& child) {
    // Disconnection is tested before the child, so a gone control answers RPC_E_DISCONNECTED even
    // for a bad id.
    if (disconnected) return RPC_E_DISCONNECTED;
    return child.vt == VT_I4 && isValidChild(child.lVal) ? S_OK : E_INVALIDARG;
}

HRESULT Accessible::proxy_ready() const {
    if (disconnected) return RPC_E_DISCONNECTED;
    return proxy ? S_OK : E_FAIL;
}

HRESULT Accessible::no_text(const VARIANT& child, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // A valid child has no value or description, hence E_NOTIMPL once the checks pass.
    return check(child) ? check(child) : E_NOTIMPL;
}

// ---------------------------------------------------------------- IUnknown

HRESULT Accessible::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    // IUnknown and IDispatch both hand out the IAccessible base, so every query for them yields
    // the same pointer.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
        *object = static_cast<IAccessible*>(this);
    } else if (riid == IID_IEnumVARIANT) {
        *object = static_cast<IEnumVARIANT*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Each successful query adds a reference that the caller must release.
    AddRef();
    return S_OK;
}

ULONG Accessible::AddRef() { return static_cast<ULONG>(++refCount); }

ULONG Accessible::Release() {
    // refCount starts at 1, the creator's reference. The count is kept in a local because the
    // object may already be deleted when it is returned.
    const int left = --refCount;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// ---------------------------------------------------------------- IDispatch

HRESULT Accessible::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return E_NOTIMPL;
}

HRESULT Accessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT Accessible::GetIDsOfNames(REFIID, char16_t**, UINT, LCID, DISPID* ids) {
    if (ids) *ids = 0;
    return E_NOTIMPL;
}

HRESULT Accessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) {
    if (result) VariantInit(result);
    return disconnected ? RPC_E_DISCONNECTED : E_NOTIMPL;
}

// ---------------------------------------------------------------- IAccessible

HRESULT Accessible::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (HRESULT hr = proxy_ready()) return hr;
    return proxy->get_accParent(parent);
}

HRESULT Accessible::get_accChildCount(LONG* count) {
    if (!count) return E_POINTER;
    *count = 0;
    if (disconnected) return RPC_E_DISCONNECTED;
    *count = getChildCount();
    return S_OK;
}

HRESULT Accessible::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // S_FALSE with a null object tells the client that the child is a simple element with no
    // accessible object of its own.
    return check(child) ? check(child) : S_FALSE;
}

HRESULT Accessible::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (HRESULT hr = check(child)) return hr;
    *name = getChildName(child.lVal);
    // A null BSTR from getChildName is reported as E_OUTOFMEMORY.
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT Accessible::get_accValue(VARIANT child, BSTR* value) { return no_text(child, value); }

HRESULT Accessible::get_accDescription(VARIANT child, BSTR* description) { return no_text(child, description); }

HRESULT Accessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    VariantInit(role);
    if (HRESULT hr = check(child)) return hr;
    *role = VariantI4(getChildRole(child.lVal));
    return S_OK;
}

HRESULT Accessible::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    VariantInit(state);
    if (HRESULT hr = check(child)) return hr;
    // The object's own state (id 0) comes from the window's proxy; each child's state comes from
    // getChildState.
    if (child.lVal == 0) return proxy_ready() ? proxy_ready() : proxy->get_accState(child, state);
    *state = VariantI4(getChildState(child.lVal));
    return S_OK;
}

HRESULT Accessible::get_accHelp(VARIANT, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    return disconnected ? RPC_E_DISCONNECTED : S_FALSE;
}

HRESULT Accessible::get_accHelpTopic(BSTR* helpFile, VARIANT, LONG*) {
    if (helpFile) *helpFile = nullptr;
    return disconnected ? RPC_E_DISCONNECTED : S_FALSE;
}

HRESULT Accessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    if (HRESULT hr = proxy_ready()) return hr;
    return proxy->get_accKeyboardShortcut(child, shortcut);
}

HRESULT Accessible::get_accFocus(VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    if (HRESULT hr = proxy_ready()) return hr;
    const HRESULT hr = proxy->get_accFocus(child);
    // The proxy speaks for the window as a whole, so any child id it reports becomes 0, this
    // object. Other answers, such as a dispatch pointer or VT_EMPTY, pass through unchanged.
    if (SUCCEEDED(hr) && child->vt == VT_I4) {
        child->lVal = 0;
        return S_OK;
    }
    return hr;
}

HRESULT Accessible::get_accSelection(VARIANT* children) {
    if (!children) return E_POINTER;
    VariantInit(children);
    if (disconnected) return RPC_E_DISCONNECTED;
    *children = VariantI4(getFocusChild());
    return S_OK;
}

HRESULT Accessible::get_accDefaultAction(VARIANT, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    return disconnected ? RPC_E_DISCONNECTED : S_FALSE;
}

HRESULT Accessible::accSelect(LONG, VARIANT) { return E_NOTIMPL; }

HRESULT Accessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT) {
    for (LONG* p : {left, top, width, height})
        if (p) *p = 0;
    return E_NOTIMPL;
}

HRESULT Accessible::accNavigate(LONG, VARIANT, VARIANT* end) {
    if (end) VariantInit(end);
    return E_NOTIMPL;
}

HRESULT Accessible::accHitTest(LONG, LONG, VARIANT* child) {
    if (child) VariantInit(child);
    return E_NOTIMPL;
}

HRESULT Accessible::accDoDefaultAction(VARIANT) { return disconnected ? RPC_E_DISCONNECTED : DISP_E_MEMBERNOTFOUND; }

HRESULT Accessible::put_accName(VARIANT, BSTR) { return disconnected ? RPC_E_DISCONNECTED : E_NOTIMPL; }

HRESULT Accessible::put_accValue(VARIANT, BSTR) { return disconnected ? RPC_E_DISCONNECTED : DISP_E_MEMBERNOTFOUND; }

// ---------------------------------------------------------------- IEnumVARIANT

HRESULT Accessible::Next(ULONG count, VARIANT* items, ULONG* fetched) {
    if (disconnected) return RPC_E_DISCONNECTED;
    // A negative child count is treated as 0.
    const unsigned n = static_cast<unsigned>(std::max(0, getChildCount()));
    if (fetched) *fetched = 0;
    if (!items) return E_INVALIDARG;
    ULONG got = 0;
    for (ULONG i = 0; i < count; ++i) {
        // position counts the ids handed out. For example, with 3 children, position 1 and count
        // 4, items get childIdAt(1) and childIdAt(2), got is 2, and the call returns S_FALSE.
        ++position;
        if (position > n) break;
        items[i] = VariantI4(childIdAt(static_cast<int>(position - 1)));
        ++got;
    }
    if (fetched) *fetched = got;
    return got < count ? S_FALSE : S_OK;
}

HRESULT Accessible::Skip(ULONG count) {
    if (disconnected) return RPC_E_DISCONNECTED;
    const unsigned n = static_cast<unsigned>(std::max(0, getChildCount()));
    // The sum is taken in 64 bits and capped at the child count, so a huge count cannot wrap. For
    // example, 3 children, position 2 and count 5 give position 3 and S_FALSE.
    position = static_cast<unsigned>(std::min<unsigned long long>(static_cast<unsigned long long>(position) + count, n));
    return position < n ? S_OK : S_FALSE;
}

HRESULT Accessible::Reset() {
    if (disconnected) return RPC_E_DISCONNECTED;
    position = 0;
    return S_OK;
}

HRESULT Accessible::Clone(IEnumVARIANT** copy) {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    if (disconnected) return RPC_E_DISCONNECTED;
    // createClone's single reference becomes the caller's, and the copy resumes enumeration at
    // this object's place.
    Accessible* clone = createClone();
    if (!clone) return E_OUTOFMEMORY;
    clone->position = position;
    *copy = static_cast<IEnumVARIANT*>(clone);
    return S_OK;
}

}  // namespace VO
