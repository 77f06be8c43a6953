// Names, e-mail addresses and phone numbers in student texts: what the core finds and what
// the text reads after "Ersetzen" with the findings ticked as the dialog shows them.
// Findings are listed one a line, "[x] " for a ticked one, "[ ] " for one that stands in the
// topic or the task. UTF-8 throughout.
#pragma once

#include <array>
#include <string_view>

namespace tessaro::cases {

// The sample of the dialog's tests on every front-end: people, an address and a number; the
// topic names a person of a novel. Lines joined by LF, as a text box holds them.
inline constexpr std::string_view kDialogStudent =
    "Name: Lena Schmidt, 7b\n"
    "In den Ferien war ich mit Jonas und Ayşe am See. Lenas Hund kam auch mit.\n"
    "Effi Briest hätte das auch gefallen, sagt Frau Özdemir.\n"
    "Schreibt mir: lena.schmidt@example.org oder 0171/2345678";
// Spelled exactly as in the third line of kDialogStudent, so by the rule for topics this one
// finding is listed unticked and stays in the text. The other people, the address and the number
// stand in neither the topic nor the task. A change to the name here or there has to be made in
// both, or the sample loses its only unticked row.
inline constexpr std::string_view kDialogTopic = "Effi Briest";
// Names nobody, so the unticked row comes from the topic alone. It does share the ordinary word
// "Ferien" with the student text, which is no reason for a finding.
inline constexpr std::string_view kDialogTask = "Schreibe über deine Ferien.";

// One input (text, topic, task) with its two expected results. The cases fill the fields by
// position and all six have the same type, so swapped or shifted strings still compile and only
// show up as a wrong expectation. The views point at string literals, which last as long as the
// program; a case built from a temporary string would be left dangling.
struct NameCase {
    // Says in words what the case is about and is no part of the input. It differs from case to
    // case, so it can tell them apart.
    std::string_view name;
    // Lines are joined by a single LF, with none after the last line. Sizes and offsets count
    // UTF-8 bytes, not letters: "Ayşe" has 4 letters but takes 5 bytes. Empty in the last case,
    // which expects no findings and an empty result.
    std::string_view text;
    // Empty in all but two cases. A person named here is still listed and still takes a number,
    // but unticked: with "Effi Briest" in the topic she is [Name 1] and stays, while the classmate
    // after her becomes [Name 2]. The novel's author is named here too but not in the text, so he
    // gets no row. Short forms follow the full name: "Goethe" alone stays as well.
    std::string_view topic;
    // Works like topic and is filled in two cases. A shared first name does not untick a different
    // person: the task names one Anne, so plain "Anne" is listed unticked as [Name 1], while the
    // classmate with the same first name and another surname is a ticked finding of her own, [Name
    // 2]. "Liebe Anne" therefore stays and only the classmate's full name is replaced.
    std::string_view task;
    // Each row ends in LF, the last one too; no findings means an empty string, not a blank line.
    // Rows follow the first appearance in the text, and people are numbered in that order, ticked
    // or not, while [E-Mail] and [Telefon] carry no number. A person has one row under the fullest
    // form, even where a shorter one comes first: "Lenas" opens the genitive case, yet the row
    // shows her with the surname found later. Addresses that differ only in capitals share a row.
    std::string_view findings;
    // The text with the ticked findings put in and everything else kept byte for byte. Endings and
    // titles stay outside the placeholder: "Lenas Hund" becomes "[Name 1]s Hund", "Jonas’ Fahrrad"
    // becomes "[Name 2]’ Fahrrad", and "Herrn Dr." is left standing before its placeholder. Where
    // nothing is found, or nothing is ticked as in the Goethe case, it equals text.
    std::string_view replaced;
};

// The count has to follow the list: a case too many does not compile, but one too few is filled up
// silently with a case whose fields are all empty. Many cases pair a name with the same word in
// another sense, so a finding does not mean that each equal word is replaced. In the harbour case
// "am Kai" and "zum alten Kai" stay, and only the third "Kai", the boy, becomes [Name 1].
inline constexpr std::array<NameCase, 26> kNameCases = {{
    {"student name at the top, later first name and surname alone",
     "Name: Lena Schmidt, 7b\nIn den Ferien war Lena am Meer. Schmidt ist mein Nachname.",
     "", "",
     "[x] Lena Schmidt → [Name 1]\n",
     "Name: [Name 1], 7b\nIn den Ferien war [Name 1] am Meer. [Name 1] ist mein Nachname."},
    {"Vorname and Nachname lines, an unlisted name",
     "Vorname: Xiadani\nNachname: Brinkhaus\nKlasse: 9c\n\nXiadani fährt gerne Rad.",
     "", "",
     "[x] Xiadani → [Name 1]\n[x] Brinkhaus → [Name 2]\n",
     "Vorname: [Name 1]\nNachname: [Name 2]\nKlasse: 9c\n\n[Name 1] fährt gerne Rad."},
    {"one person, three forms, two people",
     "Tim Becker und Jonas sind Freunde. Tim hat Jonas geholfen, aber Becker war müde.",
     "", "",
     "[x] Tim Becker → [Name 1]\n[x] Jonas → [Name 2]\n",
     "[Name 1] und [Name 2] sind Freunde. [Name 1] hat [Name 2] geholfen, aber [Name 1] war müde."},
    {"e-mail addresses",
     "Schreib mir an lena.schmidt@web.de oder an Lena.Schmidt@Web.de, nicht an info@schule-beispiel.at.",
     "", "",
     "[x] lena.schmidt@web.de → [E-Mail]\n[x] info@schule-beispiel.at → [E-Mail]\n",
     "Schreib mir an [E-Mail] oder an [E-Mail], nicht an [E-Mail]."},
    {"phone numbers as written in Germany, Austria and Switzerland",
     "Ruf an: +49 171 2345678, 0171/2345678, 030 1234567, 0221-123 45 67, +41 44 123 45 67, 0664 1234567 oder +49 (0)30 1234567.",
     "", "",
     "[x] +49 171 2345678 → [Telefon]\n[x] 0171/2345678 → [Telefon]\n[x] 030 1234567 → [Telefon]\n[x] 0221-123 45 67 → [Telefon]\n[x] +41 44 123 45 67 → [Telefon]\n[x] 0664 1234567 → [Telefon]\n[x] +49 (0)30 1234567 → [Telefon]\n",
     "Ruf an: [Telefon], [Telefon], [Telefon], [Telefon], [Telefon], [Telefon] oder [Telefon]."},
    {"numbers that are no phone numbers",
     "Am 01.02.2024 um 08:15 Uhr kostete 0,5 Liter 1,99 Euro. Der Krieg dauerte von 1914-1918, die Lösung war 0815. Seite 012.",
     "", "",
     "",
     "Am 01.02.2024 um 08:15 Uhr kostete 0,5 Liter 1,99 Euro. Der Krieg dauerte von 1914-1918, die Lösung war 0815. Seite 012."},
    {"Kai at the harbour and Kai the boy",
     "Das Schiff lag am Kai. Wir liefen zum alten Kai. Kai hat die Möwen gefüttert.",
     "", "",
     "[x] Kai → [Name 1]\n",
     "Das Schiff lag am Kai. Wir liefen zum alten Kai. [Name 1] hat die Möwen gefüttert."},
    {"Rosa the colour and Rosa the girl",
     "Die Wand war in Rosa gestrichen, ein zartes Rosa. Rosa fand das Rosa schön.",
     "", "",
     "[x] Rosa → [Name 1]\n",
     "Die Wand war in Rosa gestrichen, ein zartes Rosa. [Name 1] fand das Rosa schön."},
    {"Mark the money and Mark the boy",
     "Früher zahlte man mit der Mark, ein Brot kostete 2 Mark. Mark hat das erzählt. Es ging durch Mark und Bein.",
     "", "",
     "[x] Mark → [Name 1]\n",
     "Früher zahlte man mit der Mark, ein Brot kostete 2 Mark. [Name 1] hat das erzählt. Es ging durch Mark und Bein."},
    {"Jasmin, Melissa and Heide as plants and places",
     "Der Jasmin duftet und Tee aus Melissa beruhigt. In der Lüneburger Heide blüht die Heide. Jasmin, Melissa und Heide Wagner waren dabei.",
     "", "",
     "[x] Jasmin → [Name 1]\n[x] Melissa → [Name 2]\n[x] Heide Wagner → [Name 3]\n",
     "Der Jasmin duftet und Tee aus Melissa beruhigt. In der Lüneburger Heide blüht die Heide. [Name 1], [Name 2] und [Name 3] waren dabei."},
    {"a name at the start of a sentence and a sentence starting with a word",
     "Jonas kam zu spät. Nur Ayşe war pünktlich. Can you help me, Can?",
     "", "",
     "[x] Jonas → [Name 1]\n[x] Ayşe → [Name 2]\n[x] Can → [Name 3]\n",
     "[Name 1] kam zu spät. Nur [Name 2] war pünktlich. Can you help me, [Name 3]?"},
    {"genitive and possessive forms",
     "Lenas Hund heißt Bello. Jonas’ Fahrrad ist neu. Frau Schmidts Auto ist rot, Lena Meiers Katze auch.",
     "", "",
     "[x] Lena Meier → [Name 1]\n[x] Jonas → [Name 2]\n[x] Schmidt → [Name 3]\n",
     "[Name 1]s Hund heißt Bello. [Name 2]’ Fahrrad ist neu. Frau [Name 3]s Auto ist rot, [Name 1]s Katze auch."},
    {"hyphenated and double names with particles",
     "Lena-Marie von Arnim, Anna Lena Weber, Kai-Uwe Meier-Schulze, Hans-Peter van der Berg und Sophie de Vries spielen Theater.",
     "", "",
     "[x] Lena-Marie von Arnim → [Name 1]\n[x] Anna Lena Weber → [Name 2]\n[x] Kai-Uwe Meier-Schulze → [Name 3]\n[x] Hans-Peter van der Berg → [Name 4]\n[x] Sophie de Vries → [Name 5]\n",
     "[Name 1], [Name 2], [Name 3], [Name 4] und [Name 5] spielen Theater."},
    {"Frau, Herr, Herrn and Familie",
     "Frau Müller hat Herrn Dr. Özdemir angerufen. Herr Yılmaz kam mit Familie Kowalski. Die Frau Angst hatte keiner.",
     "", "",
     "[x] Müller → [Name 1]\n[x] Özdemir → [Name 2]\n[x] Yılmaz → [Name 3]\n[x] Kowalski → [Name 4]\n",
     "Frau [Name 1] hat Herrn Dr. [Name 2] angerufen. Herr [Name 3] kam mit Familie [Name 4]. Die Frau Angst hatte keiner."},
    {"nouns after a name are no surnames",
     "Weil Tim Angst hatte, rief Jonas Mutter an. Paula Fußball spielen zu sehen macht Spaß.",
     "", "",
     "[x] Tim → [Name 1]\n[x] Jonas → [Name 2]\n[x] Paula → [Name 3]\n",
     "Weil [Name 1] Angst hatte, rief [Name 2] Mutter an. [Name 3] Fußball spielen zu sehen macht Spaß."},
    {"people of the topic and the task are found but not ticked",
     "Goethe schrieb den Erlkönig. Johann Wolfgang von Goethe war Dichter. Mein Partner Paul Weber fand das auch.",
     "Johann Wolfgang von Goethe: Erlkönig", "Lies das Gedicht mit Paul Weber.",
     "[ ] Johann Wolfgang von Goethe → [Name 1]\n[ ] Paul Weber → [Name 2]\n",
     "Goethe schrieb den Erlkönig. Johann Wolfgang von Goethe war Dichter. Mein Partner Paul Weber fand das auch."},
    {"a first name from the task and a classmate with it",
     "Liebe Anne, ich heiße Anne Schulz und wohne in Köln.",
     "", "Schreibe einen Brief an Anne Frank.",
     "[ ] Anne → [Name 1]\n[x] Anne Schulz → [Name 2]\n",
     "Liebe Anne, ich heiße [Name 2] und wohne in Köln."},
    {"all capitals",
     "LENA SCHMIDT UND TIM HATTEN ANGST. AYŞE KAYA KAM MIT LENA.",
     "", "",
     "[x] LENA SCHMIDT → [Name 1]\n[x] TIM → [Name 2]\n[x] AYŞE KAYA → [Name 3]\n",
     "[Name 1] UND [Name 2] HATTEN ANGST. [Name 3] KAM MIT [Name 1]."},
    {"names with diacritics",
     "Ayşe, Zoë, Łukasz, Jovana, Mateusz, Andrej, Giulia, Elif und Đorđe Petrović sind in der 6a.",
     "", "",
     "[x] Ayşe → [Name 1]\n[x] Zoë → [Name 2]\n[x] Łukasz → [Name 3]\n[x] Jovana → [Name 4]\n[x] Mateusz → [Name 5]\n[x] Andrej → [Name 6]\n[x] Giulia → [Name 7]\n[x] Elif → [Name 8]\n[x] Đorđe Petrović → [Name 9]\n",
     "[Name 1], [Name 2], [Name 3], [Name 4], [Name 5], [Name 6], [Name 7], [Name 8] und [Name 9] sind in der 6a."},
    {"a name inside an e-mail address is the address",
     "Tim schrieb an tim.becker@gmx.de.",
     "", "",
     "[x] Tim → [Name 1]\n[x] tim.becker@gmx.de → [E-Mail]\n",
     "[Name 1] schrieb an [E-Mail]."},
    {"nothing personal",
     "Die Fotosynthese findet in den Chloroplasten statt. Licht, Wasser und CO2 werden gebraucht.",
     "", "",
     "",
     "Die Fotosynthese findet in den Chloroplasten statt. Licht, Wasser und CO2 werden gebraucht."},
    {"a character of the topic is found but not ticked, a classmate is",
     "Effi Briest heiratet mit siebzehn. Effi ist unglücklich. Meine Partnerin Mia Wolf hat geholfen.",
     "Theodor Fontane: Effi Briest", "",
     "[ ] Effi Briest → [Name 1]\n[x] Mia Wolf → [Name 2]\n",
     "Effi Briest heiratet mit siebzehn. Effi ist unglücklich. Meine Partnerin [Name 2] hat geholfen."},
    {"a name in small letters after the label, and again later",
     "name: lena schmidt klasse 8a\nDer Herr der Ringe ist lang, sagt lena.",
     "", "",
     "[x] lena schmidt → [Name 1]\n",
     "name: [Name 1] klasse 8a\nDer Herr der Ringe ist lang, sagt [Name 1]."},
    {"names that are also words, after an article",
     "Meine Jeans sind blau, der Uran-Gehalt ist hoch und in der Ilias kämpft Achilles. Jean kam.",
     "", "",
     "[x] Jean → [Name 1]\n",
     "Meine Jeans sind blau, der Uran-Gehalt ist hoch und in der Ilias kämpft Achilles. [Name 1] kam."},
    {"a month written short, names inside identifiers",
     "Stand: Jan.2025, am 3. Jan. 2024 kam Jan. Der Schalter heißt GTK_CAN_DEFAULT, mein Login lena_schmidt.",
     "", "",
     "[x] Jan → [Name 1]\n",
     "Stand: Jan.2025, am 3. Jan. 2024 kam [Name 1]. Der Schalter heißt GTK_CAN_DEFAULT, mein Login lena_schmidt."},
    {"empty",
     "",
     "", "",
     "",
     ""},
}};

}  // namespace tessaro::cases
