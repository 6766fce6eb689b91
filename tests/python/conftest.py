"""What every test of the module shares: the command line it is held to."""
import os
import subprocess

import numpy as np
import pytest


@pytest.fixture(scope="session")
def cli():
    """Runs newton3-cli with the arguments and input given; returns the
    completed process, its output as bytes."""
    program = os.environ.get("NEWTON3_CLI")
    if not program:
        pytest.skip("NEWTON3_CLI names no newton3-cli to compare with")

    def run(*arguments, input=b"", cwd=None):
        return subprocess.run([program, *arguments], input=input, capture_output=True, cwd=cwd, check=False)

    return run


def extended_from_hex(text):
    """The longdouble whose bits read-real writes as "SSSS MMMMMMMMMMMMMMMM"."""
    sign_exponent, significand = text.split()
    raw = int(significand, 16).to_bytes(8, "little") + int(sign_exponent, 16).to_bytes(2, "little")
    return np.frombuffer(raw + bytes(6), dtype=np.longdouble)[0]


def extended_bytes(values):
    """The ten significant bytes of each longdouble."""
    return [np.asarray(v, dtype=np.longdouble).tobytes()[:10] for v in np.asarray(values, dtype=np.longdouble).ravel()]
