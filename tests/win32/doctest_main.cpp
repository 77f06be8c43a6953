// The main function of the window test programs that need no options of their own: run
// every test case, with doctest's command-line options.
#include <doctest/doctest.h>

int main(int argc, char** argv)
{
    return doctest::Context(argc, argv).run();
}
