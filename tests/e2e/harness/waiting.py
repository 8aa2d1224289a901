import time

# Only a failing test waits this long, so it can be generous enough for a sanitizer build on a busy machine.
TIMEOUT_SECONDS = 60


def wait_for(condition, what, timeout=TIMEOUT_SECONDS, interval=0.02):
    """Polls until `condition()` gives something true, and returns that."""
    deadline = time.monotonic() + timeout
    while not (result := condition()):
        assert time.monotonic() < deadline, f"Timed out waiting for {what}"
        time.sleep(interval)
    return result
