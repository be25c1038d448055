#pragma once
// The platform's accessible objects on the window system's accessibility layer (ATK, which GTK
// hands to the assistive technologies' bus): a window's drawing area lists the accessible objects
// its controls answer for themselves, each with its children (a grid's cells), names, roles and
// states read through them; a focus event of a control moves ATK's focused state, and a reorder
// event (its rows rebuilt or brought up to date) tells the clients the children and names that
// changed.
#include <gtk/gtk.h>

#include "platform/backend/backend.h"

// The drawing area of a window, with the window's accessible objects below it.
GtkWidget* accessible_surface_new(BackendWindow window);
// Follows an accessibility event of a control on the surface's window.
void accessible_surface_event(GtkWidget* surface, const BackendAccessibleEvent& e);
// The surface's window is about to be destroyed (before the widgets go, while the controls'
// objects are still there): its accessible objects let go of the controls' objects and answer as
// defunct from now on, and its events not yet delivered are dropped.
void accessible_surface_destroyed(GtkWidget* surface);
