/*
 * Gives a window's client area a minimal IAccessible and provides the two ways callers obtain one.
 * Every query finds the control again through FindControl on the stored handle, so after the
 * control is gone the object answers RPC_E_DISCONNECTED. CHILDID_SELF is the only valid child id.
 * The IDispatch methods are not implemented.
 */
#include "platform/vcl/std_accessible.h"

#include "platform/vcl/win_control.h"
#include "platform/vcl/window_functions.h"
#include "platform/win/win_events.h"

namespace {

// The reference count starts at 1 and the destructor is private, so the object is deleted only
// when Release brings the count to zero.
class TStdAccessible final : public IAccessible {
public:
    explicit TStdAccessible(HWND window) : window_(window) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        // All three ids return the same pointer, because IAccessible derives from IDispatch and
        // IDispatch derives from IUnknown.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return E_NOTIMPL;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, char16_t**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

    // The object exposes no parent. S_FALSE means there is none, while a window that is gone
    // reports disconnected.
    HRESULT get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        return alive() ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return alive() ? S_OK : RPC_E_DISCONNECTED;
    }
    HRESULT get_accChild(VARIANT child, IDispatch** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // check is non-zero for a gone window or a wrong child id. Otherwise S_FALSE says the
        // client has no child objects.
        return check(child) ? check(child) : S_FALSE;
    }
    HRESULT get_accName(VARIANT child, BSTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        if (HRESULT hr = check(child)) return hr;
        *name = SysAllocString(control()->TextRef().c_str());
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT get_accValue(VARIANT child, BSTR* value) override { return no_text(child, value); }
    HRESULT get_accDescription(VARIANT child, BSTR* text) override { return no_text(child, text); }
    HRESULT get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        VariantInit(role);
        if (HRESULT hr = check(child)) return hr;
        *role = VariantI4(ROLE_SYSTEM_CLIENT);
        return S_OK;
    }
    HRESULT get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        VariantInit(state);
        if (HRESULT hr = check(child)) return hr;
        // The object is always focusable. The other bits are read from the window on each call,
        // e.g. a hidden, disabled window gives focusable, invisible and unavailable.
        LONG bits = STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == window_) bits |= STATE_SYSTEM_FOCUSED;
        if (!IsWindowVisible(window_)) bits |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(window_)) bits |= STATE_SYSTEM_UNAVAILABLE;
        *state = VariantI4(bits);
        return S_OK;
    }
    HRESULT get_accHelp(VARIANT child, BSTR* help) override { return no_text(child, help); }
    HRESULT get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return check(child) ? check(child) : S_FALSE;
    }
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override { return no_text(child, shortcut); }
    HRESULT get_accFocus(VARIANT* child) override {
        if (!child) return E_POINTER;
        VariantInit(child);
        if (!alive()) return RPC_E_DISCONNECTED;
        // S_FALSE with an empty variant means focus is elsewhere, not inside this client.
        if (GetFocus() != window_) return S_FALSE;
        *child = VariantI4(CHILDID_SELF);
        return S_OK;
    }
    HRESULT get_accSelection(VARIANT* children) override {
        if (children) VariantInit(children);
        return alive() ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override { return no_text(child, action); }
    HRESULT accSelect(LONG, VARIANT) override { return E_NOTIMPL; }
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        if (HRESULT hr = check(child)) return hr;
        TWinControl* c = control();
        // The rectangle is the client origin plus the client size, so the window frame lies
        // outside it.
        const TPoint origin = c->ClientOrigin();
        *left = origin.X;
        *top = origin.Y;
        *width = c->GetClientWidth();
        *height = c->GetClientHeight();
        return S_OK;
    }
    HRESULT accNavigate(LONG, VARIANT, VARIANT* end) override {
        if (end) VariantInit(end);
        return E_NOTIMPL;
    }
    HRESULT accHitTest(LONG, LONG, VARIANT* child) override {
        if (child) VariantInit(child);
        return E_NOTIMPL;
    }
    HRESULT accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~TStdAccessible() = default;
    // The control is looked up on every call rather than stored, so no pointer to a destroyed
    // control is kept.
    TWinControl* control() const { return FindControl(window_); }
    bool alive() const { return control() != nullptr; }
    // 0 when the child is the client itself and the window is there.
    HRESULT check(const VARIANT& child) const {
        if (!alive()) return RPC_E_DISCONNECTED;
        // The child must be a VT_I4 equal to CHILDID_SELF. E.g. a VT_I4 of 1 gives E_INVALIDARG.
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF ? S_OK : E_INVALIDARG;
    }
    HRESULT no_text(const VARIANT& child, BSTR* out) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        return check(child) ? check(child) : S_FALSE;
    }
    HWND window_;
    ULONG refs_ = 1;
};

}  // namespace

HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Only the client object is offered, and only for windows that belong to a framework control.
    if (objectId != OBJID_CLIENT || !FindControl(window)) return E_INVALIDARG;
    auto* acc = new TStdAccessible(window);
    // QueryInterface adds its own reference, so this Release leaves the caller as sole owner. If
    // QueryInterface fails, the count drops to zero and the object is deleted.
    const HRESULT hr = acc->QueryInterface(riid, object);
    acc->Release();
    return hr;
}

HRESULT AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    const LRESULT answer = SendMessage(window, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(objectId)));
    // A positive answer is a result the window produced for ObjectFromLresult to unpack. Zero or
    // less means the window has no object of its own.
    if (answer > 0) return ObjectFromLresult(answer, riid, 0, object);
    return CreateStdAccessibleObject(window, static_cast<LONG>(objectId), riid, object);
}
