// Holds the Qt headers that every test includes, compiled once for all tests.
