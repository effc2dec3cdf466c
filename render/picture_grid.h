#pragma once

// Where the pixels of a w x h picture lie. The pixel in column i (0 = left) of line j (0 = top)
// has the offsets x = i - w/2 and y = h/2 - j from the picture centre (x to the right, y up),
// halves truncated. This gives exactly w x h pixels for odd sizes too. Lines are traced and
// stored bottom line first: the k-th row traced (0-based) is line h - 1 - k.

inline int ColumnOffset(int i, int width) { return i - width / 2; }
inline int LineOffset(int j, int height) { return height / 2 - j; }
inline int LineOfRow(int k, int height) { return height - 1 - k; }
