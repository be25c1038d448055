#pragma once
// Base of TPen, TBrush and TFont: a persistent object that reports every change through OnChange.
#include "platform/rtl/classes.h"

class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    // Called by every setter after it stored a new value; fires OnChange when assigned.
    virtual void Changed();
};
