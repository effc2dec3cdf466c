#pragma once

// Painting of the colour strips, marker bands and swatch of the colour-table dialog (the
// texture dialog's preview uses DrawColorStrip too). Each routine that takes a box (a group
// box of the dialog) takes the box's own device context and releases it.
//
// Every routine paints inside the box's drawing area: its client rectangle reduced to left 3,
// top + 9, right - 2, bottom - 2; the marker bands, only 10 template units high, inside their
// marker area, which starts MARKER_TOP pixels down, just below where the strip above overlaps
// the band, and so leaves their markers most of the band's height.

#include "core/scene/records.h"
#include "platform/win16/win16.h"

constexpr int MARKER_TOP = 5;

RECT DrawingArea(HWND box);
RECT MarkerArea(HWND band);

// The table at positions x / R for the columns x = 3 .. R - 2 (R = client width - 2), in four
// horizontal bands: the first and third over black (each channel scaled by 1 - a / 255), the
// second and fourth over white (the same plus a, each channel modulo 256).
void DrawColorStrip(HWND box, const COL* table);

// Marker styles of DrawMarker.
constexpr int MARKER_PLAIN = 0;    // light outline, light-grey fill
constexpr int MARKER_STOP = 1;     // dark outline, light-grey fill
constexpr int MARKER_CURRENT = 2;  // dark outline, dark-grey fill

// A filled triangle pointing up, its tip at x = trunc((right - left) * p) measured from the
// box's client left edge, its base on bottom - 1; the previous pen and brush are restored.
// A triangle that would reach past the area's left or right edge is moved inside, whole.
void DrawMarker(HDC dc, double p, RECT area, int style);

// Clears the band's marker area to white and draws one marker per stop, in list order: the
// current stop as MARKER_CURRENT, the others as MARKER_STOP.
void DrawStopMarkers(HWND band, const COL* table, const COL* current);

// The fixed grey ramp: column x in grey level x modulo 256.
void DrawAlphaStrip(HWND box);

// Clears the band's marker area and draws one MARKER_CURRENT at v (0..1).
void DrawAlphaMarker(HWND band, double v);

// Fills the drawing area with the stop's colour (low 8 bits of each truncated channel), or
// white when there is no stop.
void DrawSwatch(HWND box, const COL* stop);
