#!/usr/bin/env python3
"""Writes the benchmark circuits as Korvane text documents (.kvs).

    bench/circuits.py [FOLDER]      (default: bench/circuits next to this script)

c17.kvs         the 13-element ISCAS-85 c17: five inputs, six 2-input NAND gates, two outputs
multiplier8.kvs an 8 x 8 array multiplier: 64 AND gates for the partial products and rows
                of ripple-carry adders (half adders: XOR + AND; full adders: 3-input XOR,
                three ANDs and a 3-input OR), 16 inputs, 16 outputs, 352 elements
random469.kvs   a random circuit the size of ISCAS-85 c880 (469 elements: 60 inputs, 383
                gates of 1 to 4 inputs, 26 outputs), wired without loops, fixed seed

Every element sits in a slot after its drivers, so that one evaluation pass settles it.
"""
import argparse
import os
import random

MAX_LOADS = 20  # entries of an element's output list


class Circuit:
    def __init__(self):
        self.elements = []  # dicts: name, type, drivers (indexes), negated

    def add(self, kind, name, drivers=(), negated=False):
        self.elements.append({"name": name, "type": kind, "drivers": list(drivers),
                              "negated": negated})
        return len(self.elements) - 1

    def gate(self, kind, drivers, negated=False):
        return self.add(kind, f"g{len(self.elements)}", drivers, negated)

    def text(self):
        loads = [[] for _ in self.elements]
        for index, e in enumerate(self.elements):
            for d in e["drivers"]:
                loads[d].append(index)
        lines = ["!<KVSF>", "@Ver:1;"]
        for index, e in enumerate(self.elements):
            kind = e["type"]
            point = kind in ("InputType", "OutputType")
            count = {"InputType": 0, "OutputType": 1, "NotType": 1}.get(kind, len(e["drivers"]))
            assert len(loads[index]) <= MAX_LOADS, e["name"]
            x = 20 + 60 * (index // 20)
            y = 20 + 50 * (index % 20)
            lines.append(
                f"0x1:{e['name']};0x2:{index};0x3:{kind};0x4:{count};0x5:{x};0x6:{y};"
                f"0x7:25;0x8:{25 if point else 40};0x9:0;0x10:{int(e['negated'])};"
                f"0x11:{0 if kind == 'OutputType' else 1};"
                f"0x12:{''.join(f'{d}.' for d in e['drivers'])};"
                f"0x13:{''.join(f'{l}.' for l in loads[index])};")
        return "\r\n".join(lines) + "\r\n"


def c17():
    c = Circuit()
    n = {name: c.add("InputType", name) for name in ("N1", "N2", "N3", "N6", "N7")}
    for out, a, b in (("N10", "N1", "N3"), ("N11", "N3", "N6"), ("N16", "N2", "N11"),
                      ("N19", "N11", "N7"), ("N22", "N10", "N16"), ("N23", "N16", "N19")):
        n[out] = c.add("AndType", out, (n[a], n[b]), negated=True)
    c.add("OutputType", "O22", (n["N22"],))
    c.add("OutputType", "O23", (n["N23"],))
    return c


def multiplier8():
    c = Circuit()
    a = [c.add("InputType", f"A{i}") for i in range(8)]
    b = [c.add("InputType", f"B{j}") for j in range(8)]
    pp = [[c.gate("AndType", (a[i], b[j])) for j in range(8)] for i in range(8)]

    def add(x, y, carry):
        operands = [v for v in (x, y, carry) if v is not None]
        if len(operands) == 2:  # half adder
            return c.gate("XorType", operands), c.gate("AndType", operands)
        x, y, z = operands
        s = c.gate("XorType", operands)
        ands = [c.gate("AndType", pair) for pair in ((x, y), (x, z), (y, z))]
        return s, c.gate("OrType", ands)

    product = [pp[0][0]]
    acc = [pp[i][0] for i in range(1, 8)] + [None]  # weights 1..8
    for j in range(1, 8):
        carry = None
        sums = []
        for i in range(8):
            s, carry = add(acc[i], pp[i][j], carry)
            sums.append(s)
        product.append(sums[0])
        acc = sums[1:] + [carry]
    product += acc
    for k, net in enumerate(product):
        c.add("OutputType", f"P{k}", (net,))
    return c


def random469():
    rng = random.Random(880)
    c = Circuit()
    nets = [c.add("InputType", f"I{i}") for i in range(60)]
    fanout = {n: 0 for n in nets}
    kinds = [("AndType", False), ("AndType", True), ("OrType", False), ("OrType", True),
             ("XorType", False), ("NotType", False)]
    for _ in range(383):
        kind, negated = rng.choice(kinds)
        count = 1 if kind == "NotType" else rng.randint(2, 4)
        drivers = []
        while len(drivers) < count:
            # Mostly recent nets, so that the circuit has some depth.
            pick = nets[-1 - min(int(rng.expovariate(1 / 40)), len(nets) - 1)]
            if pick not in drivers and fanout[pick] < MAX_LOADS:
                drivers.append(pick)
        for d in drivers:
            fanout[d] += 1
        g = c.gate(kind, drivers, negated)
        nets.append(g)
        fanout[g] = 0
    for k, net in enumerate(nets[-26:]):
        c.add("OutputType", f"O{k}", (net,))
    return c


def main():
    # --help answers on standard output; an unknown option is refused (exit status 2).
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?",
                        default=os.path.join(os.path.dirname(__file__), "circuits"),
                        help="where to write them (default: bench/circuits next to this script)")
    folder = parser.parse_args().folder
    os.makedirs(folder, exist_ok=True)
    for name, build in (("c17", c17), ("multiplier8", multiplier8), ("random469", random469)):
        circuit = build()
        with open(os.path.join(folder, f"{name}.kvs"), "w", newline="") as f:
            f.write(circuit.text())
        print(f"{name}.kvs: {len(circuit.elements)} elements")


if __name__ == "__main__":
    main()
