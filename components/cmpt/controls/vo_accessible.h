#pragma once
// VO::Accessible: the library's accessible objects for assistive tools. The tree and child
// questions are answered through a few operations of a subclass; the window-level questions go to
// the window's standard accessible object (the proxy). The object also enumerates its children
// (IEnumVARIANT). When the control it speaks for goes away, the control disconnects it: from then
// on everything that would read the control or the proxy answers RPC_E_DISCONNECTED, while
// reference counting and QueryInterface go on, so the last Release still frees it.
#include "platform/win/ole_accessible.h"

namespace VO {

class Accessible : public IAccessible, public IEnumVARIANT {
public:
    Accessible();
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    // IUnknown (one object behind both interfaces)
    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // IDispatch (not supported)
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID riid, char16_t** names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override;
    // IAccessible
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT get_accFocus(VARIANT* child) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    HRESULT put_accName(VARIANT child, BSTR name) override;
    HRESULT put_accValue(VARIANT child, BSTR value) override;

    virtual ~Accessible();
    // IEnumVARIANT: the children's ids in enumeration order.
    HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumVARIANT** copy) override;

    // What a subclass supplies.
    virtual Accessible* createClone() = 0;  // reference count 1; null when none can be made
    virtual int getChildCount() = 0;         // how many children there are
    virtual BSTR getChildName(int childId) = 0;
    virtual int getChildRole(int childId) = 0;
    virtual int getChildState(int childId) = 0;
    virtual int getFocusChild() = 0;
    // Whether the id names the object (0) or one of its children; children are 1..count unless
    // the subclass numbers them otherwise.
    virtual bool isValidChild(int childId);
    // The id of the child at an enumeration place (0 .. count - 1).
    virtual int childIdAt(int index) { return index + 1; }

    // Releases the proxy and makes a standard one for the window (none for null).
    void attachWindow(HWND window);
    // The control is gone: every later question that would read it answers RPC_E_DISCONNECTED.
    virtual void disconnect();
    bool is_disconnected() const { return disconnected; }
    unsigned enumeration_position() const { return position; }

protected:
    bool disconnected = false;
    IAccessible* proxy = nullptr;  // one reference
    int refCount = 1;
    unsigned position = 0;

private:
    // 0 when the child is valid and the object connected; else the answer to give.
    HRESULT check(const VARIANT& child);
    HRESULT no_text(const VARIANT& child, BSTR* out);
    // 0 when the proxy can be asked (connected and attached to a window).
    HRESULT proxy_ready() const;
};

}  // namespace VO
