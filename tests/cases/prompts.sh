# The prompts that the end-to-end tests and the Windows benchmark expect Tessaro to copy,
# written down by hand in one place (UTF-8, CR LF as the prompt has them).
# expected_prompt NAME [ARGS...]: prints the prompt of that name.

expected_prompt() {
    case $1 in
    # the Linux end-to-end test: both boxes ticked, up to the student text
    linux-e2e)
        printf 'Bitte gib Feedback zu folgendem Schülertext zum Thema „ Gedichtanalyse über Bäume" im Fach "Deutsch". Berücksichtige dabei, dass der Schüler in folgender Klasse ist: 8. Klasse\r\n\r\nDie Aufgabenstellung lautete: Analysiere das Gedicht „Äste im Wind“ und beschreibe seine Wirkung.\r\nBewertungskriterien \r\nBitte beurteile den Text anhand folgender Kriterien: \r\n\r\nRechtschreibung und Grammatik: Gibt es grammatikalische oder orthografische Fehler?\r\n\r\n\r\nBitte gib das Feedback im folgenden Format \r\nMarkierung: Markiere die Fehler lediglich fett ohne Verbesserungen vorzuschlagen. Gib also lediglich genau diesen Text zurück, jedoch unter Markierung der Fehler.\r\n\r\n\r\nEs folgt nun der zu bewertende Text: ' ;;
    # the everyday end-to-end test: long entries, up to the student text
    everyday)
        printf 'Bitte gib Feedback zu folgendem Sch\xc3\xbclertext zum Thema \xe2\x80\x9e Gedichtanalyse: B\xc3\xa4ume im Winter " im Fach "Deutsch Leistungskurs". \r\n\r\nDie Aufgabenstellung lautete: Lies das Gedicht und beschreibe seine Wirkung. \r\nBewertungskriterien \r\nBitte beurteile den Text anhand folgender Kriterien: \r\n\r\n\r\n\r\n\r\nBitte gib das Feedback im folgenden Format \r\n\r\n\r\n\r\nEs folgt nun der zu bewertende Text: ' ;;
    # the privacy test: the whole prompt, the student text included
    privacy)
        printf 'Bitte gib Feedback zu folgendem Schülertext zum Thema „ Teichbewohner" im Fach "Biologie". Berücksichtige dabei, dass der Schüler in folgender Klasse ist: 5. Klasse\r\n\r\nDie Aufgabenstellung lautete: Beschreibe ein Tier.\r\nBewertungskriterien \r\nBitte beurteile den Text anhand folgender Kriterien: \r\n\r\nRechtschreibung und Grammatik: Gibt es grammatikalische oder orthografische Fehler?\r\n\r\n\r\nBitte gib das Feedback im folgenden Format \r\nMarkierung: Markiere die Fehler lediglich fett ohne Verbesserungen vorzuschlagen. Gib also lediglich genau diesen Text zurück, jedoch unter Markierung der Fehler.\r\n\r\n\r\nEs folgt nun der zu bewertende Text: Der %s schwimmt im Teich.\r\nEr ist grün und klein.\r\n\r\nÜber Nacht wird es kalt.\r\n' "$2" ;;
    # the Windows end-to-end test: both boxes ticked, up to the student text
    windows-e2e)
        printf 'Bitte gib Feedback zu folgendem Schülertext zum Thema „ Gedichtanalyse über große Bäume" im Fach "Deutsch". Berücksichtige dabei, dass der Schüler in folgender Klasse ist: 8. Klasse\r\n\r\nDie Aufgabenstellung lautete: Analysiere das Gedicht „Äste im Wind“ und beschreibe seine Wirkung.\r\nBewertungskriterien \r\nBitte beurteile den Text anhand folgender Kriterien: \r\n\r\nRechtschreibung und Grammatik: Gibt es grammatikalische oder orthografische Fehler?\r\n\r\n\r\nBitte gib das Feedback im folgenden Format \r\nMarkierung: Markiere die Fehler lediglich fett ohne Verbesserungen vorzuschlagen. Gib also lediglich genau diesen Text zurück, jedoch unter Markierung der Fehler.\r\n\r\n\r\nEs folgt nun der zu bewertende Text: ' ;;
    # every entry at its initial value, nothing ticked, up to the student text
    initial-entries)
        printf 'Bitte gib Feedback zu folgendem Schülertext \r\n\r\n\r\nBewertungskriterien \r\nBitte beurteile den Text anhand folgender Kriterien: \r\n\r\n\r\n\r\n\r\nBitte gib das Feedback im folgenden Format \r\n\r\n\r\n\r\nEs folgt nun der zu bewertende Text: ' ;;
    # the keyboard-only round of the end-to-end tests
    keyboard-round)
        printf 'Bitte gib Feedback zu folgendem Schülertext zum Thema „ Kräfte und Bewegung" im Fach "Physik". Berücksichtige dabei, dass der Schüler in folgender Klasse ist: 10. Klasse\r\n\r\nDie Aufgabenstellung lautete: Beschreibe den freien Fall.\r\nBewertungskriterien \r\nBitte beurteile den Text anhand folgender Kriterien: \r\n\r\n\r\n\r\n\r\nBitte gib das Feedback im folgenden Format \r\n\r\n\r\n\r\nEs folgt nun der zu bewertende Text: Ein Ball fällt.' ;;
    *)
        echo "expected_prompt: kein Prompt namens $1" >&2
        return 1 ;;
    esac
}
