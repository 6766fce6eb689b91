from decimal import Decimal
from enum import Enum
from os import PathLike
from typing import Callable, Sequence, Union

import numpy as np
import numpy.typing as npt

Real = Union[float, int, str, np.floating]
ViewNumber = Union[float, int, str]
Path = Union[str, PathLike[str]]

class ZeroDivide(ArithmeticError): ...
class Overflow(ArithmeticError): ...
class InvalidOperation(ArithmeticError): ...

class NotProven(Exception):
    result: SolveResult

class Status(Enum):
    converged: int
    limit_below_one: int
    singular: int
    limit: int

class SolveResult:
    @property
    def status(self) -> Status: ...
    @property
    def iterations(self) -> int: ...
    @property
    def x(self) -> npt.NDArray[np.longdouble]: ...
    @property
    def trace(self) -> npt.NDArray[np.longdouble] | None: ...
    @property
    def changes(self) -> npt.NDArray[np.longdouble] | None: ...
    def lines(self) -> list[str]: ...
    def trace_lines(self) -> list[str]: ...

def solve(
    a: Real = "5",
    b: Real = "2",
    c: Real = "1",
    x: Sequence[Real] = ("1", "1", "1"),
    iterations: int | str = "100",
    places: int | str = 18,
    *,
    trace: bool = False,
    separator: str | None = None,
) -> SolveResult: ...

class ComponentProof:
    @property
    def name(self) -> str: ...
    @property
    def printed(self) -> str: ...
    @property
    def root(self) -> str: ...
    @property
    def root_decimal(self) -> Decimal: ...
    @property
    def root_radius(self) -> str: ...
    @property
    def root_radius_decimal(self) -> Decimal: ...
    @property
    def uniqueness_radius(self) -> str: ...
    @property
    def correct_digits(self) -> int: ...
    @property
    def error_ulps(self) -> int: ...

class Proof:
    @property
    def result(self) -> SolveResult: ...
    @property
    def components(self) -> list[ComponentProof]: ...
    @property
    def refined(self) -> bool: ...
    def __getitem__(self, k: int) -> ComponentProof: ...
    def __len__(self) -> int: ...

def verify(
    a: Real = "5",
    b: Real = "2",
    c: Real = "1",
    x: Sequence[Real] = ("1", "1", "1"),
    iterations: int | str = "100",
    places: int | str = 18,
    *,
    trace: bool = False,
    separator: str | None = None,
) -> Proof: ...

class Outcome(Enum):
    converged: int
    singular: int
    limit: int
    zero_divide: int
    overflow: int
    invalid: int

class BasinMap:
    @property
    def shape(self) -> tuple[int, int]: ...
    @property
    def outcome(self) -> npt.NDArray[np.uint8]: ...
    @property
    def root(self) -> npt.NDArray[np.int64]: ...
    @property
    def iterations(self) -> npt.NDArray[np.int32]: ...
    def start_points(self) -> npt.NDArray[np.longdouble]: ...
    @property
    def roots(self) -> list[tuple[str, str, str, int]]: ...
    @property
    def counts(self) -> dict[Outcome, int]: ...
    @property
    def proofs(self) -> list[str] | None: ...
    def rgb(self) -> npt.NDArray[np.uint8]: ...
    def legend(self) -> str: ...
    def save(self, *, png: Path | None = None, tsv: Path | None = None, legend: Path | None = None) -> None: ...

def basin(
    x: tuple[str, ViewNumber, ViewNumber] | str,
    y: tuple[str, ViewNumber, ViewNumber] | str,
    fix: dict[str, ViewNumber] | str | None = None,
    size: tuple[int, int] | str = "800x600",
    *,
    a: ViewNumber = "5",
    b: ViewNumber = "2",
    c: ViewNumber = "1",
    limit: int | str = "100",
    places: int | str = 18,
    colours: str = "first-met",
    jobs: int | None = None,
    separator: str | None = None,
    verify: bool = False,
    progress: Callable[[int, int], object] | None = None,
) -> BasinMap: ...

class RootSearch:
    @property
    def lines(self) -> list[str]: ...
    @property
    def proven(self) -> list[tuple[str, str, str, str, str]]: ...
    @property
    def undecided(self) -> list[tuple[str, str, str, str]]: ...
    @property
    def notes(self) -> list[str]: ...
    @property
    def decided(self) -> bool: ...

def roots(
    box: dict[str, tuple[ViewNumber, ViewNumber] | str],
    *,
    a: ViewNumber = "5",
    b: ViewNumber = "2",
    c: ViewNumber = "1",
    max_boxes: int | str = "1000000",
    time_limit: ViewNumber | None = None,
    jobs: int | str | None = None,
    separator: str | None = None,
) -> RootSearch: ...
