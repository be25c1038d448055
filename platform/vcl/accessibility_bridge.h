#pragma once
// The way from the controls' accessibility to the window system's: the events controls announce
// go to the backend with the top-level window they are on, and a backend asking for a window's
// accessible objects gets those its controls answer WM_GETOBJECT with.
void InstallAccessibilityBridge();
