#pragma once

// Per-window state blocks of the classes that keep one (MainClass, EditClass, TraceClass).
//
// A block is shareable, zero-filled global memory, allocated at WM_CREATE and locked for the
// window's whole life. Window word STATE_HANDLE_WORD holds its memory handle and window long
// STATE_POINTER_LONG its locked pointer, so every procedure and every owned window reaches it
// through the window alone.

#include "platform/win16/win16.h"

// Window extra bytes of a class with a state block: the handle word, then the pointer long.
constexpr int STATE_EXTRA_BYTES = 6;
constexpr int STATE_HANDLE_WORD = 0;   // GetWindowWord: the block's memory handle
constexpr int STATE_POINTER_LONG = 2;  // GetWindowLong: the block's locked pointer

// Allocates and locks a zero-filled T for hwnd and stores it in the window words. Null when
// memory runs out; nothing is then left allocated or stored, and the window's WM_CREATE
// refuses the creation.
template <class T>
T* CreateStateBlock(HWND hwnd) {
    const HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_ZEROINIT, sizeof(T));
    T* state = block ? static_cast<T*>(GlobalLock(block)) : nullptr;
    if (!state) {
        if (block) GlobalFree(block);
        return nullptr;
    }
    SetWindowWord(hwnd, STATE_HANDLE_WORD, block);
    SetWindowLong(hwnd, STATE_POINTER_LONG, reinterpret_cast<LONG>(state));
    return state;
}

// The block of hwnd; null before CreateStateBlock stored it and after DestroyStateBlock.
// The caller names the class's own block type: the words do not say which it is.
template <class T>
T* StateBlockOf(HWND hwnd) {
    return reinterpret_cast<T*>(GetWindowLong(hwnd, STATE_POINTER_LONG));
}

// Clears both window words, then unlocks and frees the block. A window without a block is
// left alone.
inline void DestroyStateBlock(HWND hwnd) {
    if (!GetWindowLong(hwnd, STATE_POINTER_LONG)) return;
    const HGLOBAL block = GetWindowWord(hwnd, STATE_HANDLE_WORD);
    SetWindowLong(hwnd, STATE_POINTER_LONG, 0);
    SetWindowWord(hwnd, STATE_HANDLE_WORD, 0);
    GlobalUnlock(block);
    GlobalFree(block);
}
