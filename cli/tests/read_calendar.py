"""Reads an iCalendar file from standard input with python3-icalendar, a
calendar reader independent of ours, and prints what it understood as JSON
for the vuo-plan tests to compare with the plan.

Exits non-zero when the reader refuses the file or any property in it, when
a step's dates are not all-day dates, or when a dose's time is not a floating
local time (one that stays at its hour in every zone). A repeating event's
days are expanded by python3-dateutil, as calendar programs expand them.
"""
import datetime
import json
import sys

from dateutil.rrule import rrulestr
from icalendar import Calendar


def day_text(prop):
    value = prop.dt
    # A date-time here would put the step at a moment that moves with the zone.
    if isinstance(value, datetime.datetime) or not isinstance(value, datetime.date):
        sys.exit(f"not an all-day date: {value!r}")
    return value.isoformat()


def utc_text(prop):
    value = prop.dt
    if not isinstance(value, datetime.datetime) or value.utcoffset() != datetime.timedelta(0):
        sys.exit(f"not a UTC date-time: {value!r}")
    return value.isoformat()


def alarm(component):
    trigger = component["TRIGGER"]
    return {
        "action": str(component["ACTION"]),
        "description": str(component["DESCRIPTION"]),
        "triggerSeconds": trigger.dt.total_seconds(),
        "related": trigger.params.get("RELATED"),
    }


def start_text(prop):
    value = prop.dt
    if isinstance(value, datetime.datetime):
        if value.tzinfo is not None:
            sys.exit(f"not a floating local time: {value!r}")
        return value.isoformat()
    return day_text(prop)


def occurrences(component):
    if "RRULE" not in component:
        return None
    start = component["DTSTART"].dt
    rule = rrulestr(component["RRULE"].to_ical().decode(), dtstart=start)
    return [moment.isoformat() for moment in rule]


def event(component):
    return {
        "uid": str(component["UID"]),
        "stamp": utc_text(component["DTSTAMP"]),
        "start": start_text(component["DTSTART"]),
        "end": day_text(component["DTEND"]) if "DTEND" in component else None,
        "durationSeconds": component["DURATION"].dt.total_seconds() if "DURATION" in component else None,
        "occurrences": occurrences(component),
        "summary": str(component["SUMMARY"]),
        "description": str(component["DESCRIPTION"]),
        "transparency": str(component.get("TRANSP", "")),
        "alarms": [alarm(c) for c in component.walk("VALARM")],
    }


def main():
    calendar = Calendar.from_ical(sys.stdin.buffer.read())
    # The reader keeps going past a property it cannot read and notes it here.
    errors = [(c.name, e) for c in calendar.walk() for e in c.errors]
    if errors:
        sys.exit(f"unreadable properties: {errors}")
    json.dump(
        {
            "version": str(calendar["VERSION"]),
            "prodid": str(calendar["PRODID"]),
            "calscale": str(calendar["CALSCALE"]),
            "name": str(calendar.get("X-WR-CALNAME", "")),
            "events": [event(c) for c in calendar.walk("VEVENT")],
        },
        sys.stdout,
        ensure_ascii=False,
    )


main()
