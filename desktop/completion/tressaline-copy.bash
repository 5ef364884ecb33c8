# bash completion for tressaline-copy
_tressaline_copy()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        -t|--target-directory)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -d -- "$cur"))
            return ;;
        --sources-from|--destinations-from)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--to --target-directory --sources-from --destinations-from
            --null --keep-existing --no-clobber --ignore-existing --skip-unchanged --verify
            --dry-run --verbose --quiet
            --json --help --version -t -0 -k -n -v -q -h -V' -- "$cur"))
        return
    fi
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -- "$cur"))
}
complete -F _tressaline_copy tressaline-copy
