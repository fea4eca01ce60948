# Fills the reporting system's workbook through LibreOffice Calc, run
# headless with a private profile and driven over UNO. Run by the program with
# /usr/bin/python3 (the interpreter LibreOffice's bridge belongs to).
#
# Standard input: one JSON object, every text as the hex of its UTF-8 bytes
# (the file and folder names as the hex of their bytes)
#   {"file": path, "profile": empty folder for the office's profile,
#    "program": the process number of the program that runs this script,
#    "password": text, "sheet": index from 0,
#    "cells": [[row, column, text], ...]}   rows and columns from 1
# The workbook is opened, the sheet unprotected with the password, the cells
# set, the sheet protected again and the workbook stored in its own format.
# On failure one line goes to stderr, prefixed "ERROR: ", and the exit status
# is 1. Nothing this script writes ever contains the password.
#
# The file is the program's temporary copy. Should the program itself end
# (killed) during the fill, the office is ended and the copy, its lock file
# and the profile are removed at once: nobody is left to do it.
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# The profile is marked as already started once, which skips the first-start
# dialogs and halves the start time.
SEEDED_PROFILE = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>7.4</value></prop></item>
</oor:items>
"""

CONNECT_SECONDS = 60


class FillError(Exception):
    pass


def file_url(path):
    import uno
    return uno.systemPathToFileUrl(os.path.abspath(path))


def text_of(hex_bytes):
    return bytes.fromhex(hex_bytes).decode("utf-8", errors="replace")


PROFILE_ARGUMENT = "-env:UserInstallation="


def office_processes(folder):
    """The processes started on the profile folder: the launcher and the
    office it runs."""
    name = os.path.basename(os.path.normpath(folder))
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                arguments = f.read().split(b"\0")
        except OSError:
            continue
        for a in arguments:
            a = os.fsdecode(a)
            if a.startswith(PROFILE_ARGUMENT) and a.rstrip("/").endswith("/" + name):
                found.append(int(pid))
                break
    return found


def end_office_processes(folder):
    for pid in office_processes(folder):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


class Office:
    """One headless LibreOffice with its own profile and pipe; always ended.
    The office runs in this script's process group, so that ending the group
    ends it too."""

    def __init__(self, folder=None):
        self.folder = folder or tempfile.mkdtemp(prefix="tallymere-office-%d-" % os.getpid())
        self.process = None
        self.desktop = None

    def __enter__(self):
        soffice = shutil.which("soffice")
        if not soffice:
            raise FillError("LibreOffice Calc is needed to fill the workbook, but it is not installed "
                            "(the program \"soffice\" was not found).")
        try:
            import uno  # noqa: F401
        except ImportError:
            raise FillError("LibreOffice's Python bridge (python3-uno) is not installed.")
        os.makedirs(os.path.join(self.folder, "user"), exist_ok=True)
        with open(os.path.join(self.folder, "user", "registrymodifications.xcu"), "w") as f:
            f.write(SEEDED_PROFILE)
        pipe = "tallymere%d" % os.getpid()
        self.process = subprocess.Popen(
            [soffice, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck",
             PROFILE_ARGUMENT + file_url(self.folder),
             "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=self._environment())
        try:
            self.desktop = self._connect(pipe)
        except BaseException:
            # A failed or interrupted start ends what was started.
            self.__exit__()
            raise
        return self

    def _environment(self):
        # The office's own temporary files go inside the profile, and go with it.
        temp = os.path.join(self.folder, "tmp")
        os.makedirs(temp, exist_ok=True)
        return dict(os.environ, TMPDIR=temp)

    def _connect(self, pipe):
        import uno
        from com.sun.star.connection import NoConnectException
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + CONNECT_SECONDS
        while True:
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                return ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
            except NoConnectException:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise FillError("LibreOffice did not start.")
                time.sleep(0.1)

    def open(self, path):
        import uno
        from com.sun.star.beans import PropertyValue
        hidden = PropertyValue()
        hidden.Name, hidden.Value = "Hidden", True
        # A freshly started office under load now and then fails to detect a
        # file's type on the first try; a second try a moment later works.
        for attempt in range(3):
            try:
                doc = self.desktop.loadComponentFromURL(file_url(path), "_blank", 0, (hidden,))
                break
            except Exception as e:
                if attempt == 2 or not os.path.isfile(path):
                    raise FillError("LibreOffice cannot open the workbook %s (%d bytes): %s"
                                    % (path, os.path.getsize(path) if os.path.isfile(path) else 0, e))
                time.sleep(1)
        if doc is None or not hasattr(doc, "Sheets"):
            if doc is not None:
                doc.close(True)
            folder, name = os.path.split(os.path.abspath(path))
            if os.path.exists(os.path.join(folder, ".~lock." + name + "#")):
                raise FillError("The workbook %s is locked: it is open in another program, or an earlier run "
                                "left its lock file .~lock.%s# beside it." % (path, name))
            raise FillError("The file %s is not a workbook LibreOffice Calc can open." % path)
        return doc

    def __exit__(self, *exc):
        # Ask the office to end, then end every process on its profile: the
        # launcher's child does the work and would outlive the launcher.
        try:
            if self.desktop is not None:
                self.desktop.terminate()
        except Exception:
            pass
        if self.process is not None:
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
            end_office_processes(self.folder)
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
        return False


def target_sheet(doc, index):
    sheets = doc.Sheets
    if sheets.Count <= index:
        raise FillError("The workbook has %d sheets; the students' answers go on sheet %d." % (sheets.Count, index + 1))
    return sheets.getByIndex(index)


def runs(cells):
    """The cells as runs of neighbouring rows in one column: (column, first
    row, texts). Each run is written in one call; cells between runs are
    never touched."""
    out = []
    for row, column, text in sorted(cells, key=lambda c: (c[1], c[0])):
        if out and out[-1][0] == column and out[-1][1] + len(out[-1][2]) == row:
            out[-1][2].append(text_of(text))
        else:
            out.append((column, row, [text_of(text)]))
    return out


def column_name(number):
    name = ""
    while number > 0:
        number, rest = divmod(number - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


def columns_kept(doc, sheet):
    """The columns the workbook keeps when saved in its own format: the
    Excel 97 format ends at column IV, whatever the sheet shows while open;
    a cell beyond it would be dropped on saving without a word."""
    args = {p.Name: p.Value for p in doc.getArgs()}
    if str(args.get("FilterName", "")).startswith("MS Excel"):
        return 256
    return sheet.Columns.Count


def check_room(doc, sheet, job):
    first = 6  # the first student's column, F
    last = max((column for _, column, _ in job["cells"]), default=0)
    kept = columns_kept(doc, sheet)
    if last > kept:
        raise FillError("Sheet %d of the workbook has room for %d students, in columns F to %s; this export has %d. "
                        "Nothing was filled in: export the students in smaller groups."
                        % (job["sheet"] + 1, kept - first + 1, column_name(kept), last - first + 1))


def fill(office, job):
    doc = office.open(job["file"])
    try:
        sheet = target_sheet(doc, job["sheet"])
        check_room(doc, sheet, job)
        try:
            sheet.unprotect(job["password"])
        except Exception:
            raise FillError("The sheet password does not unlock sheet %d of the workbook." % (job["sheet"] + 1))
        for column, first, texts in runs(job["cells"]):
            block = sheet.getCellRangeByPosition(column - 1, first - 1, column - 1, first + len(texts) - 2)
            block.setDataArray(tuple((t,) for t in texts))
        if not sheet.isProtected():
            sheet.protect(job["password"])
        doc.store()
    finally:
        doc.close(True)


def lock_file(path):
    folder, name = os.path.split(os.path.abspath(path))
    return os.path.join(folder, ".~lock." + name + "#")


def watch_program(job):
    """Ends the fill when the program that started it is gone: the office,
    the half-filled copy, its lock and the profile go with it."""
    def watch():
        while os.getppid() == job["program"]:
            time.sleep(0.2)
        end_office_processes(job["profile"])
        for path in (job["file"], lock_file(job["file"])):
            try:
                os.remove(path)
            except OSError:
                pass
        # The copy's own fill folder goes with it, with whatever the office
        # left there while saving.
        folder = os.path.dirname(os.path.abspath(job["file"]))
        if re.fullmatch(r"\..+\.fill-[A-Za-z0-9]{6}", os.path.basename(folder)):
            shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(job["profile"], ignore_errors=True)
        os._exit(1)

    threading.Thread(target=watch, daemon=True).start()


def main():
    try:
        job = json.load(sys.stdin)
        job["file"] = os.fsdecode(bytes.fromhex(job["file"]))
        job["profile"] = os.fsdecode(bytes.fromhex(job["profile"]))
        job["password"] = text_of(job["password"])
        watch_program(job)
        with Office(job["profile"]) as office:
            fill(office, job)
    except FillError as e:
        print("ERROR: %s" % e, file=sys.stderr)
        return 1
    except Exception as e:
        print("ERROR: LibreOffice could not fill the workbook: %s %s" % (e.__class__.__name__, e), file=sys.stderr)
        return 1
    return 0


def stop(signum, frame):
    # Ended from outside (a timeout): leave through the office's clean-up.
    raise SystemExit(1)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, stop)
    sys.exit(main())
