#!/usr/bin/env bash
# vervollstaendigung.sh RECHNER DATEI: the bash completion DATEI of quorvel-rechner, loaded into
# bash and asked as bash asks it while a line is typed, answers with the program's windows,
# options, names and values.
set -uo pipefail
export LC_ALL=C
rechner=${1:?Aufruf: vervollstaendigung.sh RECHNER DATEI}
# shellcheck source=/dev/null
source "${2:?Aufruf: vervollstaendigung.sh RECHNER DATEI}"
fehler=0

# ergaenze ZEILE: what the completion offers with the cursor at the end of "RECHNER ZEILE", one
# per line, sorted. The words split as bash splits them with its default word breaks.
ergaenze() {
    COMP_LINE="$rechner $1"
    COMP_POINT=${#COMP_LINE}
    local zerlegt=${COMP_LINE//=/ = }
    read -r -a COMP_WORDS <<<"$zerlegt"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _quorvel_rechner
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

pruefe() {  # pruefe ZEILE ERWARTET (lines)
    local erhalten
    erhalten=$(ergaenze "$1")
    if [ "$erhalten" = "$2" ]; then
        echo "ok   \"$1\""
    else
        echo "FEHL \"$1\""
        printf 'erwartet:\n%s\nerhalten:\n%s\n' "$2" "$erhalten"
        fehler=1
    fi
}

complete -p quorvel-rechner | grep -q -- '-F _quorvel_rechner' || { echo "FEHL complete -p"; fehler=1; }

pruefe "" "$(printf '%s\n' einkommensteuer lohnsteuer2004 lohnsteuer2005 lohnsteuer2006 rente)"
pruefe "lohn" "$(printf '%s\n' lohnsteuer2004 lohnsteuer2005 lohnsteuer2006)"
pruefe "--fel" "--felder"
pruefe "lohnsteuer2006 --vo" "$(printf '%s\n' --vorgaben --vorlage)"
pruefe "--vorlage r" "rente"
pruefe "lohnsteuer2006 steuer" "steuerklasse="
pruefe "lohnsteuer2004 ki" "$(printf '%s\n' kinderfreibetraege= kirchensteuersatz=)"
pruefe "lohnsteuer2005 ki" "$(printf '%s\n' kinderfreibetraege= kinderlos= kirchensteuersatz=)"
pruefe "--vorgaben lohnsteuer2006 lohn=2500 steuerklasse=" "$(printf '%s\n' drei eins fünf sechs vier zwei)"
pruefe "lohnsteuer2006 Steuerklasse=F" "fünf"
pruefe "lohnsteuer2006 kirchensteuersatz=" "$(printf '%s\n' 8% 9% keine)"
pruefe "einkommensteuer splitting=j" "ja"
pruefe "rente ost=" "$(printf '%s\n' ja nein)"
pruefe "lohnsteuer2006 lohn=" ""
pruefe "lohnsteuer2006 --netto " ""

# Without '=' among the word breaks the whole word is replaced.
COMP_WORDBREAKS=${COMP_WORDBREAKS//=/}
pruefe "lohnsteuer2006 zeitraum=M" "zeitraum=Monat"

exit $fehler
