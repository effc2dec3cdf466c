#pragma once

// lumo's exit statuses. The failure status is what an exit status of -1 becomes for the
// system: 255.
constexpr int EXIT_STATUS_OK = 0;
constexpr int EXIT_STATUS_FAILED = 255;
