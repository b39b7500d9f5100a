#!/usr/bin/env python3
"""Checks that the metainfo names every release of the changelog, newest first, each with its
version and the date of its entry, as software centres show them.

    metainfo_releases_test.py CHANGELOG METAINFO

dpkg-parsechangelog reads the changelog as Debian's tools do, apart from the build's own reading
of it, which made the metainfo.
"""

import email.parser
import email.utils
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def changelog_releases(path):
    """(version, date) of every entry, newest first; the date is the one the entry gives."""
    stanzas = subprocess.run(
        ["dpkg-parsechangelog", "-l", path, "--format", "rfc822", "--all"],
        check=True,
        capture_output=True,
        text=True,
    ).stdout.split("\n\n")
    releases = []
    for stanza in stanzas:
        fields = email.parser.Parser().parsestr(stanza, headersonly=True)
        if "Version" in fields:
            written = email.utils.parsedate_to_datetime(fields["Date"])
            releases.append((fields["Version"], written.date().isoformat()))
    return releases


def metainfo_releases(path):
    releases = ElementTree.parse(path).getroot().find("releases")
    return [(release.get("version"), release.get("date")) for release in releases]


def main():
    changelog, metainfo = sys.argv[1:3]
    expected = changelog_releases(changelog)
    shipped = metainfo_releases(metainfo)
    if not expected:
        print(f"{changelog}: no entries read", file=sys.stderr)
        return 1
    if shipped != expected:
        print(f"{metainfo} names the releases {shipped}", file=sys.stderr)
        print(f"{changelog} has {expected}", file=sys.stderr)
        return 1
    print(f"{len(shipped)} releases agree: {shipped}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
