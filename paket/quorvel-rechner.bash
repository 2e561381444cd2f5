# bash completion for quorvel-rechner: windows, options, the names of a window's inputs and
# their values. Windows, options and names come from the program itself (--help, --felder), so
# they are always those of the installed version.

# The window kennungen, from the FENSTER line of --help.
_quorvel_rechner_fenster() {
    "$1" --help 2>/dev/null | sed -n 's/^FENSTER: //p' | tr -d ' ' | tr '|' ' '
}

# The rows of --felder FENSTER as "name<TAB>werte": cells there are two or more blanks apart.
_quorvel_rechner_namen() {
    "$1" --felder "$2" 2>/dev/null | awk -F '  +' '
        !drin && /^Name  / { drin = 1; next }
        drin && $0 == "" { exit }
        drin { print $1 "\t" $3 }'
}

_quorvel_rechner() {
    local programm=${COMP_WORDS[0]}
    local zeile=${COMP_LINE:0:COMP_POINT}
    local -a woerter
    read -r -a woerter <<<"$zeile"
    # The word being completed, '=' included whatever COMP_WORDBREAKS says.
    local aktuell=""
    if [[ $zeile != *[[:space:]] && ${#woerter[@]} -gt 0 ]]; then
        aktuell=${woerter[${#woerter[@]} - 1]}
        unset 'woerter[${#woerter[@]}-1]'
    fi
    local vorher=""
    [[ ${#woerter[@]} -gt 1 ]] && vorher=${woerter[${#woerter[@]} - 1]}
    COMPREPLY=()

    case $vorher in
        --felder | --vorlage)
            mapfile -t COMPREPLY < <(compgen -W "$(_quorvel_rechner_fenster "$programm")" -- "$aktuell")
            return ;;
        --bild | --drucken | --csv | --stapel)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$aktuell")
            return ;;
        --tabelle | --netto | --vergleich)
            return ;;
    esac
    if [[ $aktuell == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$("$programm" --help 2>/dev/null |
            sed -n 's/^ *\(--[a-z]*\).*/\1/p' | sort -u)" -- "$aktuell")
        return
    fi

    # The window: the first word that is neither an option nor an option's value.
    local fenster="" i
    for ((i = 1; i < ${#woerter[@]}; i++)); do
        case ${woerter[i]} in
            --bild | --drucken | --csv | --stapel | --tabelle | --netto | --vergleich | --felder | --vorlage)
                ((i++)) ;;
            -*) ;;
            *) fenster=${woerter[i]}; break ;;
        esac
    done
    if [[ -z $fenster ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_quorvel_rechner_fenster "$programm")" -- "$aktuell")
        return
    fi

    local name werte
    if [[ $aktuell == *=* ]]; then
        # Names are matched without regard to case, as the program matches them.
        local gesucht=${aktuell%%=*} anfang=${aktuell#*=} wert
        while IFS=$'\t' read -r name werte; do
            [[ ${name,,} == "${gesucht,,}" && $werte != \<* ]] || continue
            local -a liste=()
            mapfile -t liste < <(printf '%s\n' "${werte//, /$'\n'}")
            for wert in "${liste[@]}"; do
                [[ ${wert,,} == "${anfang,,}"* ]] || continue
                # With '=' a word break (bash's default) only the value is replaced.
                if [[ $COMP_WORDBREAKS == *=* ]]; then
                    COMPREPLY+=("$wert")
                else
                    COMPREPLY+=("$gesucht=$wert")
                fi
            done
        done < <(_quorvel_rechner_namen "$programm" "$fenster")
        return
    fi
    while IFS=$'\t' read -r name werte; do
        [[ ${name,,} == "${aktuell,,}"* ]] && COMPREPLY+=("$name=")
    done < <(_quorvel_rechner_namen "$programm" "$fenster")
    compopt -o nospace 2>/dev/null
}

complete -F _quorvel_rechner quorvel-rechner
