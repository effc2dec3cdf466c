// The entry of every test binary: it makes the source and build folders known to the tests
// (and to the programs they start) through LUMO_SOURCE_DIR and LUMO_BINARY_DIR, unless the
// caller has set them already, then runs the tests.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("LUMO_SOURCE_DIR", LUMO_SOURCE_DIR, 0);
    setenv("LUMO_BINARY_DIR", LUMO_BINARY_DIR, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
