"""Runs a bash completion file the way bash runs it at a prompt, in a plain
`bash --norc`: sourced, then its function found through `complete -p` and
called with COMP_WORDS and COMP_CWORD set. No bash-completion package needed.
"""
import os
import subprocess

PROGRAM = "tree-gallery-export"

_DRIVER = r"""
source "$1" || exit 1
cursor=$2
shift 2
registered=$(complete -p tree-gallery-export) || exit 1
function=$(sed -n 's/.* -F \([^ ]*\) .*/\1/p' <<<"$registered")
[ -n "$function" ] || { echo "no completion function in: $registered" >&2; exit 1; }
COMP_WORDS=(tree-gallery-export "$@")
COMP_CWORD=$cursor
COMP_LINE="${COMP_WORDS[*]}"
before=("${COMP_WORDS[@]:0:cursor+1}")
before="${before[*]}"
COMP_POINT=${#before}
"$function" tree-gallery-export "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
"""


def complete(completion_file, words, cwd, tool, after=()):
    """What the file offers for the last of `words` (the one being typed,
    perhaps ''), typed after the program's name in folder `cwd`, with the
    words `after` on the line beyond the cursor, and `tool` the program that
    name finds on PATH; sorted."""
    environment = dict(os.environ, PATH=os.path.dirname(os.path.abspath(tool)) + os.pathsep + os.environ["PATH"])
    run = subprocess.run(["bash", "--norc", "--noprofile", "-c", _DRIVER, "bash", os.path.abspath(completion_file),
                          str(len(words)), *words, *after],
                         cwd=cwd, capture_output=True, text=True, env=environment)
    if run.returncode != 0 or run.stderr:
        raise RuntimeError(f"completing {words}: status {run.returncode}: {run.stderr.strip()}")
    return sorted(line for line in run.stdout.split("\n") if line)
