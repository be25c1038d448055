/*
 * Implements the BSTR, VARIANT and object hand-over helpers in process memory. A BSTR is one
 * malloc block whose first 32-bit word holds the length in code units, followed by the
 * zero-terminated text; callers get a pointer past that word, so SysFreeString and SysStringLen
 * step back one word. LresultFromObject parks a referenced object in a process-wide map under a
 * fresh cookie, and ObjectFromLresult removes it, queries the requested interface and releases the
 * parked reference.
 */
#include "platform/win/ole_accessible.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
const IID IID_IEnumVARIANT = {0x00020404, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {
int g_failures = 0;

struct HandOver {
    std::map<LRESULT, IUnknown*> objects;
    LRESULT next = 1;
};
HandOver& Pending() {
    static HandOver h;
    return h;
}
}  // namespace

void fail_next_sys_allocations(int count) { g_failures = count; }

BSTR SysAllocString(const char16_t* text) {
    if (!text) return nullptr;
    // The test counter is consulted only after the null check, so a null text never uses up a
    // planned failure, and a failure happens before any memory is taken.
    if (g_failures > 0) {
        --g_failures;
        return nullptr;
    }
    const size_t n = std::char_traits<char16_t>::length(text);
    auto* block = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) + (n + 1) * sizeof(char16_t)));
    if (!block) return nullptr;
    block[0] = static_cast<std::uint32_t>(n);
    auto* s = reinterpret_cast<char16_t*>(block + 1);
    std::memcpy(s, text, (n + 1) * sizeof(char16_t));
    return s;
}

void SysFreeString(BSTR s) {
    if (s) std::free(reinterpret_cast<std::uint32_t*>(s) - 1);
}

unsigned SysStringLen(BSTR s) { return s ? reinterpret_cast<std::uint32_t*>(s)[-1] : 0; }

void VariantInit(VARIANT* v) {
    if (!v) return;
    v->vt = VT_EMPTY;
    v->lVal = 0;
}

HRESULT VariantClear(VARIANT* v) {
    if (!v) return E_INVALIDARG;
    if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
    else if (v->vt == VT_DISPATCH && v->pdispVal) v->pdispVal->Release();
    VariantInit(v);
    return S_OK;
}

LRESULT LresultFromObject(REFIID, WPARAM, IUnknown* object) {
    if (!object) return 0;
    object->AddRef();
    HandOver& h = Pending();
    // Cookies start at 1 and only grow, so 0 never names a parked object and remains the answer
    // for a null one.
    const LRESULT cookie = h.next++;
    h.objects[cookie] = object;
    return cookie;
}

HRESULT ObjectFromLresult(LRESULT result, REFIID riid, WPARAM, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    HandOver& h = Pending();
    auto it = h.objects.find(result);
    if (it == h.objects.end()) return E_INVALIDARG;
    IUnknown* held = it->second;
    h.objects.erase(it);
    const HRESULT hr = held->QueryInterface(riid, object);
    held->Release();
    return hr;
}
