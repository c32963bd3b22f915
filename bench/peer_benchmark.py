#!/usr/bin/env python3
"""Times korvane-cli against the compiled and interpreted Verilog simulators of Debian.

    bench/peer_benchmark.py [--cli build/bin/korvane-cli] [--rounds 5] [--vectors 10000]

The benchmark circuits (bench/circuits.py) are exported to Verilog with `korvane-cli convert`
and run, in one interleaved series of rounds, by
  - korvane-cli:  `table` (the 8 x 8 multiplier, 65,536 rows), `check` and
                  `simulate --vectors` (10,000 random vectors on the 469-element circuit);
  - Icarus Verilog (iverilog, then vvp): a test bench walking the same rows;
  - Verilator: the same test bench in C++, compiled once (its compile time is reported apart).
Every tool's rows are compared with korvane-cli's before anything is timed. The median wall
time and CPU time of each job are printed with their ratios to korvane-cli. iverilog and verilator are
installed with apt-get when missing. Not part of the test suite.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import circuits  # noqa: E402


def ensure_tools():
    missing = [p for p, exe in (("iverilog", "iverilog"), ("verilator", "verilator"))
               if shutil.which(exe) is None]
    if missing:
        prefix = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(prefix + ["apt-get", "install", "-y", "--no-install-recommends"]
                       + missing, check=True)


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, **kw)


def timed(cmd):
    """Wall time and CPU time (user + system) of one run, output discarded."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        child = subprocess.Popen(cmd, stdout=null, stderr=null)
        _, _, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    child.returncode = 0
    return wall, usage.ru_utime + usage.ru_stime


def ports(circuit):
    ins = [e["name"] for e in circuit.elements if e["type"] == "InputType"]
    outs = [e["name"] for e in circuit.elements if e["type"] == "OutputType"]
    return ins, outs


# --- test benches -------------------------------------------------------------------------

def iverilog_table_bench(ins, outs):
    n = len(ins)
    pins = ", ".join([f"in[{n - 1 - k}]" for k in range(n)] +
                     [f"out[{len(outs) - 1 - k}]" for k in range(len(outs))])
    fmt = ",".join(["%b"] * (n + len(outs)))
    return f"""module tb;
  reg [{n - 1}:0] in;
  wire [{len(outs) - 1}:0] out;
  top dut({pins});
  integer i;
  initial begin
    for (i = 0; i < {1 << n}; i = i + 1) begin
      in = i;
      #1 $display("{fmt}", {pins});
    end
    $finish;
  end
endmodule
"""


def iverilog_check_bench(ins, outs, rows, in_mem, out_mem):
    n, m = len(ins), len(outs)
    pins = ", ".join([f"in[{n - 1 - k}]" for k in range(n)] +
                     [f"out[{m - 1 - k}]" for k in range(m)])
    return f"""module tb;
  reg [{n - 1}:0] in;
  wire [{m - 1}:0] out;
  reg [{n - 1}:0] vin [0:{rows - 1}];
  reg [{m - 1}:0] vout [0:{rows - 1}];
  top dut({pins});
  integer i, good;
  initial begin
    $readmemb("{in_mem}", vin);
    $readmemb("{out_mem}", vout);
    good = 0;
    for (i = 0; i < {rows}; i = i + 1) begin
      in = vin[i];
      #1 if (out === vout[i]) good = good + 1;
    end
    $display("%0d of {rows} rows match", good);
    $finish;
  end
endmodule
"""


def verilator_main(ins, outs, mode, rows=0, in_mem="", out_mem=""):
    sets = "\n".join(f"    top->{p} = (bits >> {len(ins) - 1 - k}) & 1;"
                     for k, p in enumerate(ins))
    shows = "\n".join(f"    *o++ = '0' + top->{p}; *o++ = ',';" for p in ins + outs)
    if mode == "table":
        body = f"""
  static char line[{2 * (len(ins) + len(outs)) + 2}];
  for (unsigned long bits = 0; bits < {1 << len(ins)}UL; ++bits) {{
{sets}
    top->eval();
    char* o = line;
{shows}
    o[-1] = '\\n';
    fwrite(line, 1, o - line, stdout);
  }}"""
    else:
        sets = "\n".join(f"    top->{p} = vin[r][{k}] == '1';" for k, p in enumerate(ins))
        cmps = " && ".join(f"top->{p} == (vout[r][{k}] == '1')" for k, p in enumerate(outs))
        body = f"""
  std::vector<std::string> vin, vout;
  std::ifstream fin("{in_mem}"), fout("{out_mem}");
  for (std::string s; fin >> s;) vin.push_back(s);
  for (std::string s; fout >> s;) vout.push_back(s);
  long good = 0;
  for (size_t r = 0; r < vin.size(); ++r) {{
{sets}
    top->eval();
    good += {cmps};
  }}
  printf("%ld of %zu rows match\\n", good, vin.size());"""
    return f"""#include "Vtop.h"
#include "verilated.h"
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
int main(int argc, char** argv) {{
  Verilated::commandArgs(argc, argv);
  Vtop* top = new Vtop;
{body}
  delete top;
  return 0;
}}
"""


# --- jobs ---------------------------------------------------------------------------------

def build_iverilog(work, name, bench_text):
    tb = os.path.join(work, f"{name}_tb.v")
    with open(tb, "w") as f:
        f.write(bench_text)
    exe = os.path.join(work, f"{name}.vvp")
    run(["iverilog", "-o", exe, tb, os.path.join(work, f"{name}.v")])
    return ["vvp", "-n", exe]


def build_verilator(work, name, main_text):
    obj = os.path.join(work, f"obj_{name}")
    main = os.path.join(work, f"{name}_main.cpp")
    with open(main, "w") as f:
        f.write(main_text)
    start = time.perf_counter()
    run(["verilator", "--cc", os.path.join(work, f"{name}.v"), "--top-module", "top",
         "--exe", main, "--build", "-O3", "-Mdir", obj, "-CFLAGS", "-O2", "-o", "sim"])
    return [os.path.join(obj, "sim")], time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=os.path.join(HERE, "..", "build", "bin", "korvane-cli"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--vectors", type=int, default=10000)
    args = parser.parse_args()
    cli = os.path.abspath(args.cli)
    ensure_tools()

    work = tempfile.mkdtemp(prefix="korvane-peer-")
    mult, rand = circuits.multiplier8(), circuits.random469()
    for name, c in (("multiplier8", mult), ("random469", rand)):
        with open(os.path.join(work, f"{name}.kvs"), "w", newline="") as f:
            f.write(c.text())
        # The Verilog module is named after the file: top.v, copied per circuit.
        run([cli, "convert", os.path.join(work, f"{name}.kvs"), os.path.join(work, "top.v")])
        shutil.move(os.path.join(work, "top.v"), os.path.join(work, f"{name}.v"))

    m_in, m_out = ports(mult)
    r_in, r_out = ports(rand)
    rng = random.Random(10000)
    vectors = [[rng.randint(0, 1) for _ in r_in] for _ in range(args.vectors)]
    vec_csv = os.path.join(work, "vectors.csv")
    with open(vec_csv, "w") as f:
        f.write(",".join(r_in) + "\n" + "".join(",".join(map(str, v)) + "\n" for v in vectors))
    expected = os.path.join(work, "expected.csv")
    with open(expected, "wb") as f:
        f.write(run([cli, "simulate", os.path.join(work, "random469.kvs"), "--vectors",
                     vec_csv]).stdout)
    in_mem, out_mem = os.path.join(work, "in.mem"), os.path.join(work, "out.mem")
    with open(expected) as f:
        rows = [line.strip().split(",") for line in f.readlines()[1:]]
    with open(in_mem, "w") as f:
        f.write("".join("".join(r[:len(r_in)]) + "\n" for r in rows))
    with open(out_mem, "w") as f:
        f.write("".join("".join(r[len(r_in):]) + "\n" for r in rows))

    print("compiling the test benches ...", flush=True)
    iv_table = build_iverilog(work, "multiplier8", iverilog_table_bench(m_in, m_out))
    iv_check = build_iverilog(work, "random469",
                              iverilog_check_bench(r_in, r_out, len(rows), in_mem, out_mem))
    vl_table, vl_table_compile = build_verilator(
        work, "multiplier8", verilator_main(m_in, m_out, "table"))
    vl_check, vl_check_compile = build_verilator(
        work, "random469", verilator_main(r_in, r_out, "check", len(rows), in_mem, out_mem))

    # Every tool must agree before anything is timed.
    table = run([cli, "table", os.path.join(work, "multiplier8.kvs")]).stdout
    table_rows = table.split(b"\n", 1)[1]
    for name, cmd in (("iverilog", iv_table), ("verilator", vl_table)):
        if run(cmd).stdout != table_rows:
            sys.exit(f"{name}'s multiplier table differs from korvane-cli's")
    graded = f"{len(rows)} of {len(rows)} rows match\n".encode()
    if run([cli, "check", os.path.join(work, "random469.kvs"), expected]).stdout != graded:
        sys.exit("korvane-cli check does not pass its own vectors")
    for name, cmd in (("iverilog", iv_check), ("verilator", vl_check)):
        if run(cmd).stdout.strip() != graded.strip():
            sys.exit(f"{name} does not grade the vectors as korvane-cli does")

    jobs = {
        "table multiplier8 (65,536 rows): korvane-cli": [cli, "table",
                                                       os.path.join(work, "multiplier8.kvs")],
        "table multiplier8 (65,536 rows): iverilog": iv_table,
        "table multiplier8 (65,536 rows): verilator": vl_table,
        f"check random469 ({len(rows)} vectors): korvane-cli": [
            cli, "check", os.path.join(work, "random469.kvs"), expected],
        f"check random469 ({len(rows)} vectors): iverilog": iv_check,
        f"check random469 ({len(rows)} vectors): verilator": vl_check,
        f"simulate --vectors random469 ({len(rows)} rows): korvane-cli": [
            cli, "simulate", os.path.join(work, "random469.kvs"), "--vectors", vec_csv],
    }
    times = {name: [] for name in jobs}
    names = list(jobs)
    for r in range(args.rounds):
        order = names[r % len(names):] + names[:r % len(names)]  # interleaved, rotating
        for name in order:
            times[name].append(timed(jobs[name]))

    print(f"\nmedians of {args.rounds} interleaved rounds, ratios to korvane-cli "
          f"(verilator's compile, {vl_table_compile:.1f} s and {vl_check_compile:.1f} s, "
          "not counted)")
    print(f"  {'job':60s} {'wall':>9s} {'CPU':>9s} {'wall':>7s} {'CPU':>7s}")
    baseline = {}
    for name in names:
        job, tool = name.rsplit(": ", 1)
        wall = statistics.median(t[0] for t in times[name])
        cpu = statistics.median(t[1] for t in times[name])
        if tool == "korvane-cli":
            baseline[job] = (wall, cpu)
        base = baseline.get(job, (float("nan"), float("nan")))
        print(f"  {name:60s} {wall * 1000:6.0f} ms {cpu * 1000:6.0f} ms "
              f"{wall / base[0]:6.2f}x {cpu / base[1]:6.2f}x")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
