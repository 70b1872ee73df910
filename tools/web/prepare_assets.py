#!/usr/bin/python3
"""What the web page's data package holds, made as small as the page allows:
  prepare_assets.py resources SRC OUT     the resource store without the editor's scene and
                                          pieces, notes or the look book; each SVG cut down to its
                                          root element (the page reads only its size and pivot),
                                          JSON without its layout
  prepare_assets.py font TTF OUT SRC...   the font cut to the glyphs the game's texts in SRC use,
                                          with all of Latin-1 for names a player types
  prepare_assets.py sprites DIR           every PNG under DIR turned into a palette picture
                                          where that keeps it faithful (pngquant)
Run with Debian's python3, whose fontTools the setup installs."""
import json
import pathlib
import re
import shutil
import subprocess
import sys

# The page plays the loading and game scenes only.
LEFT_OUT_DIRS = {"LookBook", "LevelDesign"}
LEFT_OUT_FILES = {"Scenes/Editor.json"}


def resources(src, out):
    src, out = pathlib.Path(src), pathlib.Path(out)
    if out.exists():
        shutil.rmtree(out)
    for f in sorted(src.rglob("*")):
        rel = f.relative_to(src)
        if not f.is_file() or rel.parts[0] in LEFT_OUT_DIRS or rel.as_posix() in LEFT_OUT_FILES or f.suffix == ".md":
            continue
        dest = out / rel
        dest.parent.mkdir(parents=True, exist_ok=True)
        if f.suffix == ".json":
            # Read back by the same parser, so the page's copy drops only the layout.
            dest.write_text(json.dumps(json.loads(f.read_text(encoding="utf-8")), ensure_ascii=False,
                                       separators=(",", ":")), encoding="utf-8")
        elif f.suffix == ".svg":
            text = f.read_text(encoding="utf-8")
            root = re.search(r"<svg\b[^>]*>", text)
            if not root:
                sys.exit(f"prepare_assets: {f} has no <svg> element")
            dest.write_text(root.group(0) + "</svg>\n", encoding="utf-8")
        else:
            shutil.copyfile(f, dest)


def font(ttf, out, sources):
    from fontTools import subset

    chars = set()
    for src in sources:
        for f in pathlib.Path(src).rglob("*"):
            if f.is_file() and f.suffix in {".json", ".cpp", ".h"}:
                chars.update(f.read_text(encoding="utf-8", errors="ignore"))
    text = pathlib.Path(out).with_suffix(".chars")
    text.parent.mkdir(parents=True, exist_ok=True)
    text.write_text("".join(sorted(c for c in chars if c.isprintable())), encoding="utf-8")
    # Latin-1 and the common punctuation: what a player types into a name or password field.
    subset.main([str(ttf), f"--text-file={text}", "--unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+20AC",
                 "--notdef-outline", "--no-hinting", "--desubroutinize", "--layout-features=kern,liga",
                 f"--output-file={out}"])
    text.unlink()


def sprites(folder):
    pictures = sorted(str(p) for p in pathlib.Path(folder).rglob("*.png"))
    # Flat vector art keeps its look in 256 colours; a picture that cannot (or would grow) stays
    # as it is (pngquant's exit codes 98 and 99).
    for start in range(0, len(pictures), 64):
        batch = pictures[start:start + 64]
        done = subprocess.run(["pngquant", "--quality=70-95", "--speed=1", "--strip", "--skip-if-larger",
                               "--force", "--ext=.png", *batch])
        if done.returncode not in (0, 98, 99):
            sys.exit(f"prepare_assets: pngquant failed ({done.returncode})")


if __name__ == "__main__":
    command, args = sys.argv[1], sys.argv[2:]
    if command == "resources" and len(args) == 2:
        resources(*args)
    elif command == "font" and len(args) >= 3:
        font(args[0], args[1], args[2:])
    elif command == "sprites" and len(args) == 1:
        sprites(*args)
    else:
        sys.exit(__doc__)
