// doctest's own code, compiled once for every window test program rather than in each.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>
