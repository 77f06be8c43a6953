// Reads the minimal automata that the table generators lay out (dafsa.py): a key's value, and
// a walk byte by byte for the prefixes of a text. Constant data, no allocation.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessaro::names::automaton {

// A position in an automaton: the state reached by the bytes stepped so far.
class Walker {
public:
    explicit Walker(const unsigned char* table) : table_(table) {}

    // Follows the edge labelled b; false (and the walker spent) if there is none.
    bool step(unsigned char b)
    {
        if (dead_ || (table_[state_] & 0x80)) {
            dead_ = true;
            return false;
        }
        std::size_t p = state_ + 1;
        while (true) {
            const unsigned char label = table_[p++];
            std::size_t v = 0;
            for (unsigned shift = 0;; shift += 7) {
                const unsigned char c = table_[p++];
                v |= static_cast<std::size_t>(c & 0x7F) << shift;
                if (!(c & 0x80))
                    break;
            }
            if (label == b) {
                state_ = (v & 2) ? p : p + (v >> 2);
                return true;
            }
            if (v & 1) {
                dead_ = true;
                return false;
            }
        }
    }

    // The value of the key that ends here (1-127), 0 if none.
    unsigned value() const { return dead_ ? 0u : (table_[state_] & 0x7Fu); }

private:
    const unsigned char* table_;
    std::size_t state_ = 0;
    bool dead_ = false;
};

inline unsigned lookup(const unsigned char* table, std::string_view key)
{
    Walker walker(table);
    for (char b : key)
        if (!walker.step(static_cast<unsigned char>(b)))
            return 0;
    return walker.value();
}

}  // namespace tessaro::names::automaton
