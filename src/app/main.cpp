/*
 * Program entry: passes the raw arguments to runKorvane and returns its exit code.
 */
#include "app/Application.h"

int main(int argc, char** argv) {
    return korvane::runKorvane(argc, argv);
}
