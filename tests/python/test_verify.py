"""newton3.verify against newton3-cli verify --tsv."""
from decimal import Decimal

import pytest

import newton3


@pytest.mark.parametrize("arguments, verify, refined", [
    ([], {}, False),
    (["--iterations", "3"], dict(iterations=3), False),
    (["--iterations", "2"], dict(iterations=2), True),
    (["--b", "3", "--x2", ".5", "--places", "12"], dict(b=3, x=(1, ".5", 1), places=12), False),
    (["--separator", ",", "--x1", "1,7"], dict(x=("1,7", 1, 1), separator=","), False),
])
def test_proof_is_verifys(cli, arguments, verify, refined):
    run = cli("verify", "--tsv", *arguments)
    assert run.returncode == 0
    proof = newton3.verify(**verify)
    assert proof.refined == refined
    for component, line in zip(proof.components, run.stdout.decode().splitlines()):
        assert line.split("\t") == [component.name, component.printed, component.root, component.root_radius,
                                    component.uniqueness_radius, str(component.correct_digits),
                                    str(component.error_ulps)]
        assert component.root_decimal == Decimal(component.root.replace(",", "."))
        assert component.root_radius_decimal > 0


def test_no_proof_raises_with_verifys_reason(cli):
    run = cli("verify", "--iterations", "0", "--x2=-1")
    assert run.returncode == 3
    with pytest.raises(newton3.NotProven) as caught:
        newton3.verify(x=(1, -1, 1), iterations=0)
    assert run.stderr.decode().strip() == "newton3-cli: no root could be proven near the last iterate: " + str(caught.value)
    assert caught.value.result.status == newton3.Status.limit_below_one
    assert caught.value.result.lines() == run.stdout.decode().splitlines()


def test_a_fault_before_the_proof_raises_as_solve():
    with pytest.raises(newton3.ZeroDivide):
        newton3.verify(x=(1, 0, 1))
