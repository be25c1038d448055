#pragma once
// The root classes of the framework's object model: TObject (polymorphic root, the Sender of every
// event), TPersistent (objects that copy their state with Assign) and the notify event type.
#include <functional>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

class TPersistent : public TObject {
public:
    // Copies the state of Source; the base raises EConvertError-like EInvalidOperation when the
    // class cannot take Source (see AssignError).
    virtual void Assign(const TPersistent* Source);

protected:
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

// An event fires only when assigned: `if (OnChange) OnChange(this);`.
using TNotifyEvent = std::function<void(TObject* Sender)>;
