"""Cases that each need a desktop session of their own, run a few at a time and told all
together: a case that goes wrong gives what went wrong as its result, so that one case's fault
neither stops the others nor hides what they found.

    results = run_side_by_side(measure, CASES)     # measure(*case) for each case
    for case, result in zip(CASES, results):
        with self.subTest(case=case):
            client, frame = outcome(self, result)   # fails the subtest with the case's fault
"""

from concurrent.futures import ThreadPoolExecutor

# As many as the PROCESSORS that ctest counts for such a check.
WORKERS = 4


def run_side_by_side(run, cases, workers=WORKERS):
    """run(*case) for each case, `workers` at a time: its result, or an AssertionError that tells
    what it raised."""

    def one(case):
        try:
            return run(*case)
        except AssertionError as fault:
            return fault
        except Exception as fault:  # told with its case, after all cases have run
            return AssertionError(f"{type(fault).__name__}: {fault}")

    with ThreadPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(one, cases))


def outcome(test, result):
    """The case's result; fails the test (or the subtest it is in) where the case went wrong."""
    if isinstance(result, AssertionError):
        test.fail(str(result))
    return result
