#!/usr/bin/env python3
"""Fails when a committed template or sprite is not what its generator in this folder writes,
so a layout changed in a script is never shipped half-applied:
    python3 tools/templates/check_current.py
"""
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.normpath(os.path.join(HERE, "..", "..", "resources"))


def generators():
    return sorted(f for f in os.listdir(HERE)
                  if f.endswith(".py") and f != os.path.basename(__file__) and not f.startswith("_"))


def main():
    stale = []
    for script in generators():
        with tempfile.TemporaryDirectory() as out:
            for folder, _, _ in os.walk(RESOURCES):
                os.makedirs(os.path.join(out, os.path.relpath(folder, RESOURCES)), exist_ok=True)
            run = subprocess.run([sys.executable, os.path.join(HERE, script)], capture_output=True, text=True,
                                 env=dict(os.environ, CAPY_RESOURCES_OUT=out))
            if run.returncode != 0:
                print("%s failed:\n%s" % (script, run.stderr.strip()))
                stale.append(script)
                continue
            written = 0
            for folder, _, files in os.walk(out):
                for name in files:
                    rel = os.path.relpath(os.path.join(folder, name), out)
                    written += 1
                    shipped = os.path.join(RESOURCES, rel)
                    if not os.path.exists(shipped) or not filecmp.cmp(os.path.join(folder, name), shipped, False):
                        print("resources/%s is not what %s writes; run python3 tools/templates/%s"
                              % (rel, script, script))
                        stale.append(rel)
            if written == 0:
                print("%s wrote nothing under CAPY_RESOURCES_OUT" % script)
                stale.append(script)
    if stale:
        return 1
    print("every generated template and sprite is current (%d generators)" % len(generators()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
