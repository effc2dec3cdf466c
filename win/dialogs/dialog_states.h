#pragma once

// The state each open dialog of one kind keeps between messages, found by its window.
//
// A dialog procedure is a plain function called once per message, so what it must remember
// (the record it edits, the shown layer, the current stop) lives outside it. It is kept per
// dialog window rather than in one static set, because every editor window can open its own
// parameter dialogs: two texture dialogs, say, may be open at the same time.

#include <map>

#include "platform/win16/win16.h"

template <class State>
class DialogStates {
  public:
    // Starts the state of a dialog, replacing whatever an earlier window of the same handle
    // left behind.
    State* Attach(HWND dialog, const State& state) {
        states_[dialog] = state;
        return &states_[dialog];
    }
    // The dialog's state, null for a window that has none. The address stays valid until
    // the dialog is detached (the map never moves its elements).
    State* Find(HWND dialog) {
        auto it = states_.find(dialog);
        return it == states_.end() ? nullptr : &it->second;
    }
    void Detach(HWND dialog) { states_.erase(dialog); }
    // The state a message to the dialog works on: null for a dialog without one, and for
    // WM_DESTROY, which ends the dialog's state.
    State* ForMessage(HWND dialog, UINT message) {
        if (message != WM_DESTROY) return Find(dialog);
        Detach(dialog);
        return nullptr;
    }

    template <class Visit>
    void ForEach(Visit visit) {
        for (auto& [dialog, state] : states_) visit(dialog, state);
    }

  private:
    std::map<HWND, State> states_;
};
