"""What the benchmark scripts share: a work folder under TMPDIR, a fresh
folder in it for each run, one timed run of a command, and the browser
benchmarks' loop over their test's measured runs.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def work_folder(script):
    """A new folder for one script's runs, under $TMPDIR or /tmp."""
    return tempfile.mkdtemp(prefix=script + '.', dir=os.environ.get('TMPDIR', '/tmp'))


def fresh(work, name):
    """The empty folder `name` in `work`, emptied if a run left it full."""
    path = os.path.join(work, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def run_once(command, cwd, script):
    """Wall time, peak resident memory (KB) and CPU time of one run in `cwd`,
    its standard output dropped; ends the script when the run fails."""
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    spent = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{script}: {' '.join(command)} failed ({status})")
    return spent, usage.ru_maxrss, usage.ru_utime + usage.ru_stime


def spread(values, unit, digits=0):
    """"12 ms (10 to 15)": the median and the range."""
    form = '%.' + str(digits) + 'f'
    return (form + ' %s (%s to %s)') % (statistics.median(values), unit, form % min(values), form % max(values))


def browser_runs(script, test, usage):
    """Runs tests/web/TEST with --measurements as the command line asks
    (BUILD_DIR [RUNS] [--screenshot FILE]; the last run takes the
    screenshot) and returns the number of runs and what each measured."""
    args = sys.argv[1:]
    screenshot = None
    if '--screenshot' in args:
        at = args.index('--screenshot')
        screenshot = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    if not args:
        sys.exit(usage.strip())
    build = args[0]
    runs = int(args[1]) if len(args) > 1 else 3
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    driver = os.path.join(source, 'tests', 'web', test)
    export = os.path.join(build, 'tree-gallery-export')
    work = work_folder(script)
    results = []
    for run in range(runs):
        out = os.path.join(work, 'run-%d' % run)
        command = ['/usr/bin/python3', driver, source, export, out, '--measurements', os.path.join(out, 'm.json')]
        if screenshot and run == runs - 1:
            command += ['--screenshot', screenshot]
        done = subprocess.run(command, stdout=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.stdout.write(done.stdout)
            sys.exit('%s: the browser test failed (status %d)' % (script, done.returncode))
        with open(os.path.join(out, 'm.json')) as f:
            results.append(json.load(f))
    return runs, results
