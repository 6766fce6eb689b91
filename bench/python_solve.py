#!/usr/bin/env python3
"""Times newton3.solve per call against newton3-cli batch per line and, if
SciPy is installed, scipy.optimize.root (double precision, MINPACK's hybrid
method) on the same problems, and prints the ratios of one run.

usage: PYTHONPATH=build/python/module bench/python_solve.py [build/cli/newton3-cli] [problems]
"""
import math
import random
import subprocess
import sys
import time

import newton3


def problems(count, seed=25):
    """Start points around the default root, with the default parameters."""
    rng = random.Random(seed)
    return [("5", "2", "1", f"{rng.uniform(1.4, 2.0):.6g}", f"{rng.uniform(0.7, 1.0):.6g}",
             f"{rng.uniform(0.6, 0.9):.6g}", "100", "18") for _ in range(count)]


def per_call(run, items):
    start = time.perf_counter()
    for item in items:
        run(item)
    return (time.perf_counter() - start) / len(items)


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else "build/cli/newton3-cli"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    lines = problems(count)

    module = per_call(lambda p: newton3.solve(*p[:3], p[3:6], p[6], int(p[7])), lines)

    text = "".join("\t".join(p) + "\n" for p in lines).encode()
    start = time.perf_counter()
    subprocess.run([cli, "batch", "--jobs", "1"], input=text, stdout=subprocess.DEVNULL, check=True)
    batch = (time.perf_counter() - start) / count

    print(f"problems: {count}")
    print(f"newton3.solve            {module * 1e6:9.2f} us per call")
    print(f"newton3-cli batch        {batch * 1e6:9.2f} us per line   module / batch = {module / batch:.2f}")
    try:
        from scipy.optimize import root
    except ImportError:
        print("scipy.optimize.root      not installed")
        return

    def system(x, a=5.0, b=2.0, c=1.0):
        x1, x2, x3 = x
        return [x1 - x2 ** (x3 - a), x2 - (x1 - x3) / (x1 * x3) ** (1 / b), x3 - x1 * math.cos(1 / (c * x2))]

    scipy = per_call(lambda p: root(system, [float(v) for v in p[3:6]], tol=1e-15), lines[: max(1, count // 10)])
    print(f"scipy.optimize.root      {scipy * 1e6:9.2f} us per call   module / scipy = {module / scipy:.2f}")


if __name__ == "__main__":
    main()
