# Minimal acyclic automaton (DAFSA) over UTF-8 bytes with a small value on every key, and its
# compact byte layout, shared by the table generators (and read back by namegen.py).
#
# Layout of the table, a flat byte array; a state is a header byte followed by its edges:
#   header: 0 for a state where no key ends; 1-127 the value of the key that ends here, with
#           edges following; 128 + value for a key's end with no edges (values are 1-127)
#   edge:   one label byte, then a varint V (7 bits a byte, low bits first, bit 7 = more):
#             V & 1   this is the state's last edge
#             V & 2   the target state follows right after this edge (no offset stored)
#             V >> 2  otherwise: target offset minus the offset just past this varint
# States are laid out parents before children, so every offset points forward; the root is at 0.
# The C++ reader is lexicon.cpp's walker; keep both in step.

import heapq


def build(items):
    """items: sorted list of (bytes key, int value 0..127), keys unique. Returns (states, root):
    states[i] = (value or -1, [(label, target), ...]) with targets as state indices."""
    register = {}
    states = []

    def freeze(value, edges):
        sig = (value, tuple(edges))
        found = register.get(sig)
        if found is None:
            found = len(states)
            states.append((value, list(edges)))
            register[sig] = found
        return found

    # The path of the previous key still open: per depth, [value, edges]
    stack = [[-1, []]]
    prev = b""
    for key, value in items:
        assert 0 < value < 128
        common = 0
        limit = min(len(prev), len(key))
        while common < limit and prev[common] == key[common]:
            common += 1
        # Close the open states below the common prefix.
        while len(stack) - 1 > common:
            val, edges = stack.pop()
            child = freeze(val, edges)
            label = prev[len(stack) - 1]
            stack[-1][1].append((label, child))
        for b in key[common:]:
            stack.append([-1, []])
        stack[-1][0] = value
        prev = key
    while len(stack) > 1:
        val, edges = stack.pop()
        child = freeze(val, edges)
        stack[-1][1].append((prev[len(stack) - 1], child))
    root = freeze(stack[0][0], stack[0][1])
    return states, root


def _varint_len(v):
    n = 1
    while v >= 0x80:
        v >>= 7
        n += 1
    return n


def _varint(v, out):
    while v >= 0x80:
        out.append((v & 0x7F) | 0x80)
        v >>= 7
    out.append(v)


def layout(states, root):
    """Returns the byte array of the automaton, root at offset 0."""
    # Order: depth-first from the root, the child of a state's last edge placed right after
    # the state when not placed yet, so chains of single edges need no offsets.
    order = []
    placed = [False] * len(states)
    work = [root]
    while work:
        s = work.pop()
        if placed[s]:
            continue
        placed[s] = True
        order.append(s)
        # The last edge's child is pushed last and so visited next: it can follow right after
        # the state's bytes.
        for label, t in states[s][1]:
            if not placed[t]:
                work.append(t)
    position = {s: i for i, s in enumerate(order)}
    # Children must come after parents for forward offsets; the pre-order does not guarantee
    # that for shared states, so the layout is a topological order that follows the pre-order
    # wherever it can.
    indeg = [0] * len(states)
    for s in order:
        for _, t in states[s][1]:
            indeg[t] += 1
    topo = []
    heap = [(position[root], root)]
    while heap:
        _, s = heapq.heappop(heap)
        topo.append(s)
        for _, t in states[s][1]:
            indeg[t] -= 1
            if indeg[t] == 0:
                heapq.heappush(heap, (position[t], t))
    assert len(topo) == len(order)
    # Sizes by fixed point: offsets depend on varint lengths and back.
    sizes = {}
    for s in topo:
        sizes[s] = [1] * len(states[s][1])  # varint lengths, start small, only grow
    while True:
        offset = {}
        pos = 0
        for s in topo:
            offset[s] = pos
            pos += 1 + sum(1 + n for n in sizes[s])
        total = pos
        changed = False
        for s in topo:
            p = offset[s] + 1
            edges = states[s][1]
            for k, (label, t) in enumerate(edges):
                after = p + 1 + sizes[s][k]
                last = k == len(edges) - 1
                if offset[t] == after and last:
                    v = 2 | 1
                elif offset[t] == after:
                    v = 2
                else:
                    v = ((offset[t] - after) << 2) | (1 if last else 0)
                n = _varint_len(v)
                if n > sizes[s][k]:
                    sizes[s][k] = n
                    changed = True
                p = after
        if not changed:
            break
    out = bytearray()
    for s in topo:
        assert len(out) == offset[s]
        value, edges = states[s]
        if value < 0:
            out.append(0)
        else:
            out.append(value | (0x80 if not edges else 0))
        for k, (label, t) in enumerate(edges):
            out.append(label)
            after = len(out) + sizes[s][k]
            last = k == len(edges) - 1
            if offset[t] == after:
                v = 2 | (1 if last else 0)
            else:
                v = ((offset[t] - after) << 2) | (1 if last else 0)
            start = len(out)
            _varint(v, out)
            # Pad a varint that came out shorter than reserved (continuation bytes of zero).
            while len(out) - start < sizes[s][k]:
                out[-1] |= 0x80
                out.append(0)
    assert len(out) == total
    return bytes(out)


def lookup(table, key):
    """Value of key in a laid-out table, or -1."""
    p = 0
    for b in key:
        if table[p] & 0x80:
            return -1
        p += 1
        while True:
            label = table[p]
            p += 1
            v = 0
            shift = 0
            while True:
                c = table[p]
                p += 1
                v |= (c & 0x7F) << shift
                shift += 7
                if not c & 0x80:
                    break
            if label == b:
                p = p if v & 2 else p + (v >> 2)
                break
            if v & 1:
                return -1
    h = table[p] & 0x7F
    return h if h else -1


def cpp_source(header_path, cpp_path, name, data, comment):
    """Writes data as a C++ array: its declaration into header_path, the definition into cpp_path."""
    with open(header_path, "w", encoding="utf-8") as header:
        header.write("// %s\n#pragma once\n\nnamespace tessaro::names::tables {\n" % comment)
        header.write("extern const unsigned char %s[%d];\n" % (name, len(data)))
        header.write("}  // namespace tessaro::names::tables\n")
    with open(cpp_path, "w", encoding="utf-8") as out:
        out.write("// %s\n" % comment)
        out.write('#include "%s"\n\nnamespace tessaro::names::tables {\n' % header_path.rsplit("/", 1)[-1])
        _cpp_array(name, data, out)
        out.write("}  // namespace tessaro::names::tables\n")


def _cpp_array(name, data, out):
    out.write("const unsigned char %s[%d] = {\n" % (name, len(data)))
    for i in range(0, len(data), 24):
        out.write(",".join(str(b) for b in data[i:i + 24]))
        out.write(",\n")
    out.write("};\n")


def items(table):
    """All (key bytes, value) of a laid-out table, in order."""
    out = []
    work = [(0, b"")]
    while work:
        p, prefix = work.pop()
        h = table[p]
        if h & 0x7F:
            out.append((prefix, h & 0x7F))
        if h & 0x80:
            continue
        p += 1
        while True:
            label = table[p]
            p += 1
            v = shift = 0
            while True:
                c = table[p]
                p += 1
                v |= (c & 0x7F) << shift
                shift += 7
                if not c & 0x80:
                    break
            work.append((p if v & 2 else p + (v >> 2), prefix + bytes([label])))
            if v & 1:
                break
    return sorted(out)
