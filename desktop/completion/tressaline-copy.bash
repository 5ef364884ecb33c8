# bash completion for tressaline-copy

# Sets COMPREPLY to the names that begin with $cur of files and folders, or with -d of folders
# alone, one candidate each however many spaces or quotes a name holds. Where bash-completion
# is loaded its _filedir does it, as the user has set that up.
_tressaline_copy_names()
{
    COMPREPLY=()
    if declare -F _filedir >/dev/null; then
        _filedir "$@"
        return
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen "${1:--f}" -- "$cur")
}

# The long option a spelling stands for, as the program reads it: the one of $long of that
# name, or else the one it begins.
_tressaline_copy_option()
{
    local names=() name
    for name in $long; do
        name=${name%=}
        [[ $name == "$1" ]] && names=("$name") && break
        [[ $name == "$1"* ]] && names+=("$name")
    done
    ((${#names[@]} == 1)) && printf '%s' "${names[0]}"
}

# Sets COMPREPLY to the values that begin with $cur of the option $1; fails when it takes none.
_tressaline_copy_value()
{
    local option=$1
    [[ $option == --?* ]] && option=$(_tressaline_copy_option "$option")
    case $option in
        -t|--to|--target-directory) _tressaline_copy_names -d ;;
        --sources-from|--destinations-from) _tressaline_copy_names ;;
        *) return 1 ;;
    esac
}

_tressaline_copy()
{
    # An option that takes a value carries a "=", the value to be typed after it.
    local long='--to --target-directory= --sources-from= --destinations-from= --null
        --keep-existing --no-clobber --ignore-existing --skip-unchanged --verify --dry-run
        --verbose --quiet --json --help --version'
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    # While "=" ends words, as it does unless the user says otherwise, bash hands over
    # "--option=value" as "--option", "=" and "value", and replaces the value alone.
    if [[ $cur == = && $prev == --?* ]]; then
        cur=""
        _tressaline_copy_value "$prev" || COMPREPLY=()
        return
    fi
    if [[ $prev == = && ${COMP_WORDS[COMP_CWORD-2]} == --?* ]]; then
        _tressaline_copy_value "${COMP_WORDS[COMP_CWORD-2]}" || COMPREPLY=()
        return
    fi
    # Otherwise the whole word is replaced, the option with its value.
    if [[ $cur == --?*=* ]]; then
        local option=${cur%%=*}
        cur=${cur#*=}
        _tressaline_copy_value "$option" || COMPREPLY=()
        COMPREPLY=("${COMPREPLY[@]/#/$option=}")
        return
    fi
    # --to takes a folder after "=" alone: the words after it are the destinations, options
    # among them.
    [[ $prev != --to ]] && _tressaline_copy_value "$prev" && return
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$long -t -0 -k -n -v -q -h -V" -- "$cur")
        if [[ ${#COMPREPLY[@]} == 1 && $COMPREPLY == *= ]]; then
            compopt -o nospace 2>/dev/null
        fi
        return
    fi
    local word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        if [[ $word == --to || $word == --to=* ]]; then
            _tressaline_copy_names -d
            return
        fi
    done
    _tressaline_copy_names
}
complete -F _tressaline_copy tressaline-copy
