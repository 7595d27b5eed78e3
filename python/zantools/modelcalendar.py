"""The model's calendar: every year has 365 days (no 29 February), days of the year 0 to 364."""

import numpy as np

DAYS_PER_YEAR = 365
MONTH_LENGTHS = np.array([31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31])
MONTH_STARTS = np.concatenate(([0], np.cumsum(MONTH_LENGTHS)[:-1]))  # day of year, from 0

# Month (1-12) and day of month (1-31) of each day of the year 0-364.
_MONTH_OF_YDAY = np.repeat(np.arange(1, 13), MONTH_LENGTHS)
_DAY_OF_YDAY = np.arange(DAYS_PER_YEAR) - MONTH_STARTS[_MONTH_OF_YDAY - 1] + 1


def month_day(yday):
    """Month (1-12) and day of month of days of the year (0-364)."""
    yday = np.asarray(yday)
    return _MONTH_OF_YDAY[yday], _DAY_OF_YDAY[yday]


def yday_of(month, day):
    """Day of the year (0-364) of a month and day; 29 February has none (returns -1)."""
    month = np.asarray(month)
    day = np.asarray(day)
    yday = MONTH_STARTS[month - 1] + day - 1
    return np.where((month == 2) & (day == 29), -1, yday)


def decimal_year(year, yday):
    """Year plus the fraction of the year at the middle of the day, for plot axes."""
    return np.asarray(year) + (np.asarray(yday) + 0.5) / DAYS_PER_YEAR
