"""Collects the outcome of every single check, grouped by category."""


class Report:
    def __init__(self):
        self.passed = 0
        self.problems = []

    def ok(self, condition, category, message):
        """Counts one check; a failed one is remembered with its category and message."""
        if condition:
            self.passed += 1
        else:
            self.problems.append("%s: %s" % (category, message))
        return bool(condition)

    def fail(self, category, message):
        return self.ok(False, category, message)

    @property
    def failed(self):
        return len(self.problems)
