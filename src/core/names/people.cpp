// Finds the people a student text names. German writes every noun with a capital, so a
// capital says little; what says more is the dictionary (an ordinary word is no name), the
// name data, and the place of a word: after "Frau", "meine Oma", "heißt", an article in
// speech ("der Leon"), in a greeting or a signature, after "Name:", or beside a first name.
// A word that names a person in one place names that person everywhere in the text.
#include "people.h"

#include "knowledge.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

namespace tessaro::names {
namespace {

using WordSet = std::unordered_set<std::string_view>;

const WordSet& determiners()
{
    static const WordSet set = {
        "der", "die", "das", "den", "dem", "des", "ein", "eine", "einen", "einem", "einer", "eines",
        "kein", "keine", "keinen", "keinem", "keiner", "mein", "meine", "meinen", "meinem", "meiner",
        "dein", "deine", "deinen", "deinem", "deiner", "sein", "seine", "seinen", "seinem", "seiner",
        "ihr", "ihre", "ihren", "ihrem", "ihrer", "unser", "unsere", "unseren", "unserem", "unserer",
        "euer", "eure", "euren", "eurem", "eurer", "am", "im", "zum", "zur", "vom", "beim", "ins",
        "ans", "aufs", "diese", "dieser", "diesem", "diesen", "dieses", "jede", "jeder", "jedem",
        "jeden", "jedes", "welche", "welcher", "welchem", "welchen", "welches", "viel", "viele",
        "vielen", "etwas", "jene", "jener", "jenem", "jenen", "jenes", "solche", "solcher", "solchem",
        "solchen", "solches", "manche", "mancher", "manchem", "manchen", "einige", "einigen",
        "einiger", "mehrere", "mehreren", "wenige", "wenigen", "beide", "beiden", "alle", "allen",
        "the", "my", "your", "our", "their", "this", "that", "le", "la", "les", "un",
        "une", "el", "il", "lo", "gli", "uno"};
    return set;
}

// The definite articles that stand before a name in speech: "der Leon", "die Gruber", "vom
// Huber Franz".
const WordSet& articles()
{
    static const WordSet set = {"der", "die", "den", "dem", "des", "vom", "beim", "zum", "zur", "am"};
    return set;
}

// "zwei Mark", "Milliarden Mark".
const WordSet& numberWords()
{
    static const WordSet set = {"zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun", "zehn",
                                "elf", "zwölf", "zwanzig", "fünfzig", "hundert", "tausend", "million",
                                "millionen", "milliarde", "milliarden", "paar", "halbe", "ganze"};
    return set;
}

// Where a place follows: "in Rosenheim", "nach Unterföhring".
const WordSet& placePrepositions()
{
    static const WordSet set = {"in", "nach", "aus", "nahe", "richtung", "gen", "ab", "via", "durch",
                                "anfang", "ende", "mitte", "deutsche", "zwischen",
                                "nördlich", "südlich", "östlich", "westlich", "rund", "im", "vom", "zum"};
    return set;
}

// Forms of address and titles before a surname (or a full name): "Frau Gruber",
// "Herr Dr. Yılmaz", "Mrs Smith".
const WordSet& titles()
{
    static const WordSet set = {"frau", "herr", "herrn", "fr", "hr", "familie", "fam", "mr", "mrs", "ms",
                                "miss", "madame", "monsieur", "mme", "mlle", "signora", "signore",
                                "señora", "señor", "sir", "lady"};
    return set;
}

// Academic titles and roles that may stand between a form of address and the name, or alone
// before it: "Frau Magister Gruber", "Herr Pfarrer Lindner", "Trainer Kovačević".
const WordSet& roles()
{
    static const WordSet set = {
        "dr", "prof", "professor", "professorin", "mag", "magister", "magistra", "dipl", "ing", "doktor",
        "pfarrer", "pfarrerin", "pastor", "pastorin", "kaplan", "diakon", "imam", "rabbiner",
        "trainer", "trainerin", "coach", "lehrer", "lehrerin", "direktor", "direktorin", "rektor",
        "rektorin", "schulleiter", "schulleiterin", "konrektor", "konrektorin", "bürgermeister",
        "bürgermeisterin", "hausmeister", "hausmeisterin", "schulwart", "abwart", "kapitän",
        "kapitänin", "kommissar", "kommissarin", "teacher", "captain", "pater", "schwester",
        "bruder", "oberstudienrat", "oberstudienrätin", "studienrat", "studienrätin", "fachlehrer",
        "fachlehrerin", "klassenlehrer", "klassenlehrerin", "klassenvorstand", "sozialarbeiter",
        "sozialarbeiterin", "betreuer", "betreuerin", "chef", "chefin", "meister", "meisterin"};
    return set;
}

// People close to the writer, before a first name: "meine Oma Helga", "mein Bruder Jonas".
const WordSet& kin()
{
    static const WordSet set = {
        "vater", "mutter", "papa", "mama", "mami", "papi", "vati", "mutti", "bruder", "schwester", "oma",
        "opa", "omi", "opi", "großmutter", "großvater", "grossmutter", "grossvater", "urgroßmutter",
        "urgroßvater", "uroma", "uropa", "onkel", "tante", "cousin", "cousine", "kusine", "neffe",
        "nichte", "sohn", "tochter", "enkel", "enkelin", "schwager", "schwägerin", "stiefvater",
        "stiefmutter", "stiefbruder", "stiefschwester", "halbbruder", "halbschwester", "freund",
        "freundin", "kumpel", "kumpeline", "mitschüler", "mitschülerin", "klassenkamerad",
        "klassenkameradin", "banknachbar", "banknachbarin", "sitznachbar", "sitznachbarin", "partner",
        "partnerin", "nachbar", "nachbarin", "kollege", "kollegin", "zwillingsbruder",
        "zwillingsschwester", "gotte", "götti", "pate", "patin", "patenonkel", "patentante", "mum",
        "mom", "dad", "daddy", "mummy", "grandma", "grandpa", "granny", "uncle", "aunt", "auntie",
        "brother", "sister", "cousine", "friend", "buddy", "nonna", "nonno", "zio", "zia", "teta",
        "tetka", "dajdža", "baba", "dede", "abla", "abi", "teyze", "amca", "dayı", "hala"};
    return set;
}

// Animals kept as pets or met in class, singular and plural; the longer ones also end a compound
// ("Sennenhund", "Zwergkaninchen"). Wolf, Fuchs, Bär, Hahn and Vogel are surnames as well.
const WordSet& animals()
{
    static const WordSet set = {
        "hund", "hunde", "hündin", "welpe", "welpen", "katze", "katzen", "kater", "kätzchen", "hase",
        "hasen", "kaninchen", "meerschweinchen", "hamster", "maus", "mäuse", "ratte", "ratten",
        "wellensittich", "wellensittiche", "sittich", "papagei", "papageien", "pferd", "pferde", "pony",
        "ponys", "esel", "fisch", "fische", "goldfisch", "goldfische", "schildkröte", "schildkröten",
        "schlange", "schlangen", "echse", "gecko", "degu", "degus", "chinchilla", "frettchen", "kuh",
        "ziege", "schaf", "schwein", "huhn", "hühner", "ente", "gans", "krabbe", "molch", "frosch", "igel",
        "dackel", "pudel", "mops", "terrier", "labrador", "haustier", "haustiere", "tier", "tiere",
        "kuscheltier", "hengst", "stute", "fohlen", "kalb", "lamm", "dog", "cat", "puppy", "kitten"};
    return set;
}

bool animal(const std::string& lower)
{
    static const std::array<std::string_view, 16> ends = {"hund", "katze", "kater", "kaninchen", "schweinchen",
                                                          "pferd", "fisch", "sittich", "schlange", "kröte",
                                                          "echse", "hamster", "dackel", "pudel", "terrier",
                                                          "krabbe"};
    if (animals().count(lower))
        return true;
    for (std::string_view end : ends)
        if (lower.size() > end.size() + 2 && lower.compare(lower.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}

// Words after which a name follows: "ich heiße Lena", "ein Junge namens Awet".
const WordSet& introducers()
{
    static const WordSet set = {"heiße", "heißt", "heißen", "hieß", "hießen", "heisse", "heisst", "heissen",
                                "hiess", "namens", "genannt", "nennt", "nennen", "nannte", "nannten",
                                "spitzname", "spitznamen", "called", "named", "appelle", "chiamo"};
    return set;
}

// Nouns for people, before "heißt": "Der Junge heißt Awet" names a person, "Der Berg heißt
// Howerla" or "Unser Hund heißt Bello" does not.
const WordSet& personNouns()
{
    static const WordSet set = {"junge", "mädchen", "mann", "frau", "kind", "baby", "schüler", "schülerin",
                                "typ", "person", "name", "vorname", "nachname", "spitzname", "ich", "er",
                                "jungen", "jungs", "kinder", "kindes", "männer", "frauen", "leute",
                                "schülern", "schülerinnen", "mädchens", "mannes",
                                "sie", "du", "wir", "ihr", "man", "jemand", "neue", "neuer", "kleine",
                                "kleiner", "große", "großer", "boy", "girl", "man", "woman", "i", "he", "she"};
    return set;
}

// Words that open a letter or a message, before the name: "Liebe Lena,", "Hallo Frau Gruber".
const WordSet& greetings()
{
    static const WordSet set = {"liebe", "lieber", "liebes", "hallo", "hi", "hey", "servus", "grüezi",
                                "grüß", "grüss", "moin", "salü", "sali", "hoi", "ciao", "dear", "hello",
                                "salut", "bonjour", "cher", "chère", "ahoi", "huhu", "geehrte", "geehrter",
                                "hej", "halli", "hallöchen", "tach", "morgen", "gott"};
    return set;
}

// Words that close a letter or a message, before the signature: "Viele Grüße", "Deine Lena".
const WordSet& closings()
{
    static const WordSet set = {"grüße", "grüsse", "gruß", "gruss", "grüßen", "grüssen", "lg", "vg", "mfg",
                                "glg", "hdl", "hdgdl", "bussi", "baba", "tschüss", "tschüs", "ciao",
                                "servus", "bis", "love", "regards", "wishes", "yours", "sincerely",
                                "cheers", "grüessli", "pfiat", "amitiés", "bises", "bisous", "gez",
                                "cordialement", "saluti", "dein", "deine", "euer", "eure", "ihr",
                                "ihre", "xoxo", "danke", "grüassle"};
    return set;
}

// Labels after which names stand: "Name: Lena Schmidt", "Gruppe: Ali, Mia und Tom".
const WordSet& labels()
{
    static const WordSet set = {
        "name", "namen", "vorname", "vornamen", "nachname", "familienname", "schülername", "schüler",
        "schülerin", "verfasser", "verfasserin", "autor", "autorin", "gruppe", "gruppenmitglieder",
        "mitglieder", "team", "teammitglieder", "protokoll", "protokollant", "protokollantin",
        "protokollführer", "protokollführerin", "partner", "partnerin", "referent", "referentin",
        "referenten", "unterschrift", "absender", "empfänger", "ansprechpartner", "ansprechpartnerin",
        "kontakt", "betreuer", "betreuerin", "lehrer", "lehrerin", "lehrperson", "klassenlehrer",
        "klassenlehrerin", "kapitän", "kapitänin", "trainer", "trainerin", "moderation", "von", "an",
        "from", "to", "gruppenmitglied", "erstellt", "abgabe", "leitung", "sprecher", "sprecherin",
        "anwesend", "abwesend", "entschuldigt", "unentschuldigt", "teilnehmer", "teilnehmerin",
        "teilnehmende"};
    return set;
}

// Particles inside a name: "von Arnim", "van der Berg", "de Vries", "al-Hassan".
const WordSet& neverNames();

// A word that says who somebody is ("Oma", "Trainer", "Frau") names nobody itself.
bool contextWord(std::string_view lower)
{
    return titles().count(lower) || roles().count(lower) || kin().count(lower) || neverNames().count(lower) ||
           platformName(lower);
}

bool startsParticle(std::string_view lower)
{
    static const WordSet set = {"von", "van", "de", "del", "della", "di", "da", "dos", "du", "ten", "ter",
                                "al", "el", "bin", "ibn", "le", "la", "zu", "vom", "mac", "ben", "abu"};
    return set.count(lower) > 0;
}

// Ends like a street, a square or a school, as no surname does: "Lindenstraße".
bool streetLike(std::string_view lower)
{
    static constexpr std::array<std::string_view, 9> endings = {
        "straße", "strasse", "gasse", "weg", "allee", "platz", "gymnasium", "schule", "markt"};
    for (std::string_view e : endings)
        if (lower.size() > e.size() + 2 && lower.ends_with(e))
            return true;
    return false;
}

// Ends like a place rather than a person: a town ("Unterföhring", "Kirchheim"; many surnames do
// too: "Ohlendorf", "Steinhausen") or a street.
bool placeLike(std::string_view lower)
{
    static constexpr std::array<std::string_view, 17> endings = {
        "heim", "hausen", "ingen", "dorf", "burg", "stadt", "städt", "furt", "hofen", "kirchen", "leben",
        "weiler", "brück", "brücken", "see", "bad", "münster"};
    for (std::string_view e : endings)
        if (lower.size() > e.size() + 2 && lower.ends_with(e))
            return true;
    return streetLike(lower);
}

// Function words that never are a name even where one is expected ("Hallo zusammen").
const WordSet& neverNames()
{
    static const WordSet set = {"und", "oder", "aber", "zusammen", "alle", "allerseits", "leute", "ihr",
                                "oma", "opa", "mama", "papa", "omi", "opi", "mami", "papi", "tante", "onkel",
                                "du", "sie", "wir", "ich", "er", "es", "and", "or", "all", "everyone",
                                "guys", "the", "mit", "von", "an", "am", "um", "my", "your", "his", "her",
                                "our", "their", "i", "me", "we", "you", "he", "she", "it", "they", "a"};
    return set;
}

class Finder {
public:
    Finder(std::string_view text, std::vector<Word> words, Lexicon& lexicon, bool about)
        : text_(text), words_(std::move(words)), lexicon_(lexicon), about_(about)
    {
        know_.reserve(words_.size());
        std::size_t caps = 0, lettered = 0, nouns = 0, smallNouns = 0, englishOnly = 0, german = 0;
        for (const Word& w : words_) {
            const Knowledge& k = lexicon_.of(w.lower);
            know_.push_back(&k);
            ++lettered;
            caps += w.wordCase == Case::AllCaps ? 1 : 0;
            englishOnly += k.english && !k.word ? 1 : 0;
            german += (k.word || k.dictProper || k.dictPerson) ? 1 : 0;
            if (k.noun && !k.smallWord && !k.name() && w.lower.size() > 2) {
                ++nouns;
                smallNouns += w.wordCase == Case::Lower ? 1 : 0;
            }
        }
        // A text in capitals throughout, or one written in small letters like a chat.
        allCaps_ = lettered >= 3 && caps * 10 >= lettered * 7;
        englishText_ = lettered >= 3 && englishOnly * 10 >= lettered * 3;
        // Another language than German or English (a letter in French): only a name's place
        // tells a name there.
        foreign_ = lettered >= 20 && german * 10 < lettered * 6 && !englishText_;
        smallText_ = smallText_ && !foreign_;
        smallText_ = nouns >= 4 && smallNouns * 10 >= nouns * 6;
        // A pupil who writes "der Leon" or "die Gruber" writes "die Arta" too: in such a text an
        // article also stands before names that no list knows or that are also words. A name
        // the data knows and that is no word, after an article of its gender, tells it.
        for (std::size_t k = 1; k < words_.size() && !speech_; ++k)
            speech_ = articles().count(words_[k - 1].lower) && blankBetween(text_, words_[k - 1], words_[k]) &&
                      capital(k) && know(k).pureName() && !know(k).thing && agrees(k - 1, k);
        used_.assign(words_.size(), false);
        named_.assign(words_.size(), false);
        // "Spedition Gruber & Partner GmbH", "Amstutz Immobilien AG": the words of a company's
        // name before its legal form name no person there.
        static const WordSet legalForms = {"GmbH", "AG", "KG", "OHG", "GbR", "UG", "Ltd", "Inc", "LLC", "PLC"};
        for (std::size_t k = 1; k < words_.size(); ++k) {
            if (!legalForms.count(text_.substr(words_[k].begin, words_[k].end - words_[k].begin)))
                continue;
            used_[k] = true;
            for (std::size_t j = k; j > 0 && k - j < 4; --j) {
                const std::string_view gap = gapBetween(text_, words_[j - 1], words_[j]);
                const std::size_t from = words_[j - 1].end;
                if (!(gap.empty() || gap == "&" || gap == "+") || !capital(j - 1) ||
                    text_.substr(from, words_[j].begin - from).find('\n') != std::string_view::npos)
                    break;
                used_[j - 1] = true;
            }
        }
        // "St. Leonhard im Passeiertal", "der Dom St. Nikolai", "Sankt Florian": a saint's name,
        // of a place, a church or a feast, is no person of the text there.
        for (std::size_t k = 1; k < words_.size(); ++k) {
            const Word& before = words_[k - 1];
            const std::string_view gap = gapBetween(text_, before, words_[k]);
            if (capital(k) && ((before.lower == "st" && gap == ".") || (before.lower == "sankt" && gap.empty())) &&
                before.wordCase == Case::Capitalised)
                used_[k - 1] = used_[k] = true;
        }
        // "in Erding", "gegen Erding", "Gymnasium Erding", "UHC Uster": a word that the text
        // uses as a place (or a school, a team) somewhere is no person anywhere in it. In a
        // text that speaks so, "vom" and "zum" are articles before names ("zum Chino gepasst").
        for (std::size_t k = 1; k < words_.size(); ++k)
            if (capital(k) && know(k).unknown() && blankBetween(text_, words_[k - 1], words_[k]) &&
                placeBefore(k - 1) && !(speech_ && articles().count(words_[k - 1].lower)))
                places_.insert(words_[k].lower);
        // "Zigni, das ist Fleisch in Soße", "Injera ist ein Fladenbrot": a word that the text
        // explains as a thing names no person ("Awet ist mein Bruder" names one).
        for (std::size_t k = 0; k + 2 < words_.size(); ++k)
            if (capital(k) && know(k).unknown() && explainedAsThing(k))
                places_.insert(words_[k].lower);
        // "unser Dackel Bruno", "2 Meerschweinchen, Oskar und Keks", "Er heißt Bruno und ist ein
        // Dackel", "eine Katze, die heißt Mia": an animal's name, even a person's name, names no
        // person anywhere in the text.
        for (std::size_t k = 1; k < words_.size(); ++k)
            if (capital(k) && !words_[k].innerCapital && (know(k).first || know(k).unknown()) && animalsName(k))
                animals_.insert(words_[k].lower);
        // "Es heißt Lidet", "Der Berg heißt Howerla": what a thing is called names no person.
        for (std::size_t k = 1; k < words_.size(); ++k)
            if (introducers().count(words_[k - 1].lower) && thingBefore(k - 1) && know(k).unknown())
                places_.insert(words_[k].lower);
    }

    // An animal's noun: capitalised, or in small letters in an English text ("a cat").
    bool capitalAnimal(std::size_t k) const
    {
        return (words_[k].wordCase == Case::Capitalised || (englishText_ && words_[k].wordCase == Case::Lower)) &&
               animal(words_[k].lower);
    }

    // No sentence ends between the words a and b.
    bool oneSentence(std::size_t a, std::size_t b) const
    {
        for (std::size_t q = a; q < b; ++q)
            if (gapBetween(text_, words_[q], words_[q + 1]).find_first_of(".!?:;\n") != std::string_view::npos ||
                words_[q + 1].lineStart)
                return false;
        return true;
    }

    // The word at k is the name of an animal: right after it ("Dackel Bruno", "Meerschweinchen,
    // Oskar"), after it and "heißt", "namens" or "genannt" ("Unser Hund heißt Bruno"), or before
    // "ist", an article and an animal ("Bruno ist ein Dackel", "heißt Bruno und ist ein Dackel").
    bool animalsName(std::size_t k) const
    {
        // (After a comma not where the animal is said of someone: "mein Hase, Tim …".)
        static const WordSet possessives = {"mein", "meine", "meinem", "meinen", "dein", "deine", "deinem",
                                            "deinen", "unser", "unsere", "unserem", "unseren", "my", "your"};
        const std::string_view gap = gapBetween(text_, words_[k - 1], words_[k]);
        if (capitalAnimal(k - 1) && !words_[k].lineStart &&
            (gap.empty() || (gap == "," && !(k >= 2 && possessives.count(words_[k - 2].lower)))))
            return true;
        // (Not past a person: "Wir haben einen Hund, und mein Bruder heißt Tim".) In English also
        // "a cat, her name is Feta".
        const bool nameIs = k >= 2 && words_[k - 1].lower == "is" && words_[k - 2].lower == "name";
        if (introducers().count(words_[k - 1].lower) || nameIs)
            for (std::size_t p = nameIs ? k - 2 : k - 1; p > 0 && k - p < 6 && oneSentence(p - 1, k); --p) {
                const std::string& l = words_[p - 1].lower;
                if (personNouns().count(l) || kin().count(l) || roles().count(l) || titles().count(l))
                    break;
                if (capitalAnimal(p - 1))
                    return true;
            }
        // (Only after an article: "Lena ist mein Hase" is said of a person.)
        static const WordSet articlesBefore = {"ein", "eine", "der", "die", "das", "a", "an", "the"};
        for (std::size_t n = k + 1; n + 1 < words_.size() && n - k < 5 && oneSentence(k, n + 1); ++n) {
            if (words_[n].lower != "ist" && words_[n].lower != "war" && words_[n].lower != "is")
                continue;
            std::size_t a = n + 1;
            if (!articlesBefore.count(words_[a].lower))
                return false;
            ++a;
            while (a < words_.size() && a - n < 5 && words_[a].wordCase == Case::Lower && oneSentence(n, a))
                ++a;
            return a < words_.size() && oneSentence(n, a) && capitalAnimal(a);
        }
        return false;
    }

    // "X, das ist …", "X ist ein …", "X ist das …" with a noun for a thing after it, within a
    // few words: an article, adjectives in small letters, then a capitalised noun that names no
    // person and is no adjective used as a noun ("die Beste").
    bool explainedAsThing(std::size_t k) const
    {
        std::size_t n = k + 1;
        const std::string_view gap = gapBetween(text_, words_[k], words_[n]);
        if ((gap == "," || gap == " –" || gap == " -") && words_[n].lower == "das")
            ++n;
        else if (!gap.empty())
            return false;
        static const WordSet is = {"ist", "sind", "war", "heißt", "heisst", "bedeutet"};
        if (n >= words_.size() || !is.count(words_[n].lower) || !joined(n))
            return false;
        static const WordSet indefinite = {"ein", "eine", "einen", "das", "der", "die", "so", "eigentlich", "also"};
        const bool afterDas = n == k + 2;
        std::size_t q = n + 1;
        if (q < words_.size() && indefinite.count(words_[q].lower) && joined(q - 1))
            ++q;
        else if (!afterDas)
            return false;  // "Awet ist nett"
        while (q < words_.size() && q - n < 5 && joined(q - 1) && words_[q].wordCase == Case::Lower && know(q).smallWord)
            ++q;
        if (q >= words_.size() || !joined(q - 1) || words_[q].wordCase != Case::Capitalised)
            return false;
        const Knowledge& noun = know(q);
        const std::string& l = words_[q].lower;
        return noun.noun && noun.word && !noun.smallWord && !noun.name() && !personNouns().count(l) &&
               !kin().count(l) && !roles().count(l) && !titles().count(l);
    }

    // No person anywhere in the text: a place, a school, a team, a thing's name.
    bool notPerson(const std::string& lower) const { return places_.count(lower) > 0 || animals_.count(lower) > 0; }

    // Only "der", "die", "den", "dem" right before the word, or in a text that speaks so any
    // article of speech ("vom Dženan", "zum Chino").
    bool plainArticleBefore(std::size_t k) const
    {
        if (k == 0 || !blankBetween(text_, words_[k - 1], words_[k]))
            return false;
        const std::string& a = words_[k - 1].lower;
        return a == "der" || a == "die" || a == "den" || a == "dem" || (speech_ && articles().count(a));
    }

    std::vector<Mention> mentions()
    {
        std::vector<Mention> found;
        for (std::size_t k = 0; k < words_.size(); ++k) {
            if (used_[k])
                continue;
            Mention m;
            if (labelled(k, found) || greeted(k, found) || signedOff(k, found) || authorLine(k, found))
                continue;
            if (speaker(k, m) || possessor(k, m)) {
                found.push_back(std::move(m));
                continue;
            }
            if (introduced(k, m) || weakName(k, m))
                found.push_back(std::move(m));
        }
        listed(found);
        // A name read alone that the text gives an animal ("Mia Schmidt" beside the cat Mia stays).
        std::erase_if(found, [this](const Mention& m) {
            return m.firsts.size() + m.lasts.size() == 1 &&
                   animals_.count(m.firsts.empty() ? m.lasts.front() : m.firsts.front());
        });
        return found;
    }

    // The words of the text, in any case, that are also words of a user name or an e-mail
    // address in it, of three letters or more, and no ordinary word: "schreib mursal" beside
    // "mursal.a".
    std::vector<Mention> namesOfAddresses(const std::unordered_set<std::string>& names)
    {
        std::vector<Mention> found;
        for (std::size_t k = 0; k < words_.size(); ++k) {
            const Word& w = words_[k];
            const Knowledge& kn = know(k);
            if (used_[k] || !names.count(w.lower) || w.lower.size() < 3 || contextWord(w.lower) ||
                neverNames().count(w.lower) || !(kn.pureName() || (kn.unknown() && !kn.nearWord)) ||
                numberSignal(k) || notPerson(w.lower))
                continue;
            Mention m;
            takeName(k, m, true, false);
            found.push_back(std::move(m));
        }
        return found;
    }

    const std::vector<Word>& words() const { return words_; }
    const Knowledge& know(std::size_t k) const { return *know_[k]; }
    bool used(std::size_t k) const { return used_[k]; }
    void markUsed(std::size_t k) { used_[k] = true; }
    bool smallText() const { return smallText_; }

    // An article right before a first name of the other gender: "Der Jasmin duftet".
    bool articleDisagrees(std::size_t k) const
    {
        return k > 0 && blankBetween(text_, words_[k - 1], words_[k]) && articles().count(words_[k - 1].lower) &&
               !agrees(k - 1, k);
    }

    // A number right before or after the word: "Jan. 2025", "10 Mark", "3. Mai", "CO2".
    bool numberSignal(std::size_t k) const
    {
        const Word& w = words_[k];
        if (w.end < text_.size() && text_[w.end] >= '0' && text_[w.end] <= '9')
            return true;
        if (w.begin > 0 && text_[w.begin - 1] >= '0' && text_[w.begin - 1] <= '9')
            return true;
        std::size_t after = w.end;
        if (after < text_.size() && text_[after] == '.') {
            ++after;
            while (after < text_.size() && text_[after] == ' ')
                ++after;
            if (after < text_.size() && text_[after] >= '0' && text_[after] <= '9')
                return true;  // "Jan. 2025"
        }
        // "3. Mai" is a date, "eine 3. Luca und Finn" a sentence's end before a name.
        std::size_t b = w.begin;
        bool dot = false;
        while (b > 0 && (text_[b - 1] == ' ' || text_[b - 1] == '.')) {
            dot = dot || text_[b - 1] == '.';
            --b;
        }
        if (!(b > 0 && b < w.begin && text_[b - 1] >= '0' && text_[b - 1] <= '9'))
            return false;
        if (dot && know(k).pureName())
            return false;
        // "4. Sahar Rahimi" at the start of a line: the number of an entry in a list.
        std::size_t digits = b - 1;
        while (digits > 0 && text_[digits - 1] >= '0' && text_[digits - 1] <= '9')
            --digits;
        while (digits > 0 && (text_[digits - 1] == ' ' || text_[digits - 1] == '\t'))
            --digits;
        return !(dot && w.lineStart && (digits == 0 || text_[digits - 1] == '\n' || text_[digits - 1] == '\r'));
    }

    // An article, a number, an adjective or a place preposition before the word, a number
    // after it, or Latin after it, make it a noun, a month or a plant rather than a name.
    bool nounSignal(std::size_t k) const
    {
        const Word& w = words_[k];
        if (numberSignal(k))
            return true;
        if (k + 1 < words_.size() && blankBetween(text_, w, words_[k + 1])) {
            const std::string& next = words_[k + 1].lower;
            if (next == "you" || next == "i" || next == "we" || next == "they" || next == "be" ||
                next == "not" || next == "the" || next == "it")
                return true;  // "Can you …"
            if (next == "und" && k + 2 < words_.size() && know(k + 2).noun && words_[k + 2].wordCase != Case::Lower &&
                !know(k + 2).name())
                return true;  // "durch Mark und Bein"
            if (words_[k + 1].wordCase == Case::Lower && next.size() > 4 && !know(k + 1).word &&
                (next.ends_with("is") || next.ends_with("us") || next.ends_with("um") || next.ends_with("ae") ||
                 next.ends_with("ale") || next.ends_with("ii") || next.ends_with("a")))
                return true;  // "Melissa officinalis"
        }
        if (k == 0 || !blankBetween(text_, words_[k - 1], w))
            return false;
        const Word& prev = words_[k - 1];
        if (prev.wordCase == Case::Lower && prev.lower.size() > 3 && know(k - 1).smallWord &&
            (prev.lower.ends_with("es") || prev.lower.ends_with("em")) && !introducers().count(prev.lower))
            return true;  // "zartes Rosa", "frischem Jasmin"
        // "die blühende Heide", "ein zartes Rosa".
        static const WordSet openers = {"der", "die", "das", "den", "dem", "des", "ein", "eine", "einen",
                                        "einem", "einer", "eines", "zum", "zur", "am", "im", "vom", "beim"};
        if (prev.wordCase == Case::Lower && k >= 2 && blankBetween(text_, words_[k - 2], prev) &&
            openers.count(words_[k - 2].lower) && know(k - 1).smallWord)
            return true;
        if (determiners().count(prev.lower) || placePrepositions().count(prev.lower) ||
            numberWords().count(prev.lower))
            return true;
        // "Lüneburger Heide".
        if (prev.wordCase == Case::Capitalised && prev.lower.size() > 4 && prev.lower.ends_with("er") &&
            !know(k - 1).name() && !know(k - 1).unknown())
            return true;
        return false;
    }

private:
    bool capital(std::size_t k) const
    {
        const Case c = words_[k].wordCase;
        return c == Case::Capitalised ||
               (c == Case::AllCaps && (allCaps_ || (know(k).pureName() && words_[k].lower.size() > 3)));
    }

    bool followedBy(std::size_t k, char c) const
    {
        std::size_t p = words_[k].end;
        while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t'))
            ++p;
        return p < text_.size() && text_[p] == c;
    }

    bool lineEndAfter(std::size_t k) const
    {
        std::size_t p = words_[k].end;
        while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t' || text_[p] == ',' || text_[p] == '!' ||
                                    text_[p] == '.'))
            ++p;
        return p >= text_.size() || text_[p] == '\n' || text_[p] == '\r';
    }

    // Only blanks, or the dot of an abbreviation ("Dr.", "Mag.") between k and k + 1.
    bool joined(std::size_t k) const
    {
        if (k + 1 >= words_.size())
            return false;
        if (blankBetween(text_, words_[k], words_[k + 1]))
            return true;
        const std::string_view gap = gapBetween(text_, words_[k], words_[k + 1]);
        return gap == "." && words_[k].lower.size() <= 5 && words_[k + 1].begin - words_[k].end <= 3;
    }

    // The word at p makes a place of what follows: "in", "nach", "bei", a noun that names a
    // place, a school or a club ("Gymnasium", "Aussichtspunkt"), or an abbreviation ("UHC").
    bool placeBefore(std::size_t p) const
    {
        const Word& w = words_[p];
        const Knowledge& kn = know(p);
        if (placePrepositions().count(w.lower))
            return true;
        if (w.wordCase == Case::AllCaps && w.lower.size() >= 2 && !kn.name())
            return true;
        return w.wordCase == Case::Capitalised && kn.noun && !kn.name() && !contextWord(w.lower) &&
               !personNouns().count(w.lower) && !introducers().count(w.lower);
    }

    // "hanna: ok leute …", "Deniz: ja": who speaks in a chat or a dialogue, at a line's start.
    bool speaker(std::size_t k, Mention& m)
    {
        const Word& w = words_[k];
        const Knowledge& kn = know(k);
        if (!followedBy(k, ':') || !chatLineStart(k) || labels().count(w.lower) || contextWord(w.lower) ||
            w.lower.size() < 2 || w.wordCase == Case::AllCaps || kn.smallWord || (kn.word && !kn.name()) ||
            !(kn.name() || kn.unknown() || kn.nearWord || kn.proper) || (kn.proper && !afterTimeStamp(k)) ||
            (kn.noun && !afterTimeStamp(k) && firstNameAfter(k)))
            return false;
        takeName(k, m, true, false);
        return m.end == w.end;
    }

    // "Tor: Mehmet": a noun before a colon and a first name is the label of a list's line,
    // even where it is also a name.
    bool firstNameAfter(std::size_t k) const
    {
        return k + 1 < words_.size() && !words_[k + 1].lineStart && capital(k + 1) && know(k + 1).first &&
               !know(k + 1).word;
    }

    // The word at k begins a line, or follows only the time stamp of a copied chat: "[Mo 19:42]
    // leonie:", "18:02 mo:".
    bool chatLineStart(std::size_t k) const { return words_[k].lineStart || afterTimeStamp(k); }

    // The word at k follows the time stamp at the start of a copied chat line. There the word
    // before the colon is who wrote, even a word that is also a place or a short form ("mo").
    bool afterTimeStamp(std::size_t k) const
    {
        const std::size_t b = words_[k].begin;
        const std::size_t newline = b == 0 ? std::string_view::npos : text_.rfind('\n', b - 1);
        const std::size_t line = newline == std::string_view::npos ? 0 : newline + 1;
        return chatSender(text_, line) == b && text_.find_first_not_of(" \t", line) != b;
    }

    // "Filmons Mama", "bei Awets Oma": a word no dictionary knows, in the genitive before a
    // family word, is the name of whose family it is.
    bool possessor(std::size_t k, Mention& m)
    {
        const Word& w = words_[k];
        if (w.lower.size() < 4 || w.lower.back() != 's' || w.innerCapital || k + 1 >= words_.size() ||
            !blankBetween(text_, w, words_[k + 1]) || !kin().count(words_[k + 1].lower) ||
            (w.wordCase == Case::Lower) != (words_[k + 1].wordCase == Case::Lower) || w.wordCase == Case::AllCaps)
            return false;
        const std::string stem = w.lower.substr(0, w.lower.size() - 1);
        const Knowledge& kn = lexicon_.of(stem);
        if (!kn.unknown() || kn.nearWord || know(k).word || know(k).english || placeLike(stem) ||
            notPerson(stem) || numberSignal(k))
            return false;
        used_[k] = named_[k] = true;
        m.begin = w.begin;
        m.end = w.end;
        m.keep = 1;
        m.wordCount = 1;
        m.firsts.push_back(stem);
        return true;
    }

    // A list of names: "Zeynep, Habiba, Awet und Hodan". A word that the dictionary does not
    // know (or a known name) beside a name found, joined by a comma, "und", "oder" or "sowie",
    // is a name too, at a sentence start as well.
    void listed(std::vector<Mention>& found)
    {
        static const WordSet joiners = {"und", "oder", "sowie", "and", "or", "et", "e", "y"};
        auto nameAt = [&](std::size_t q) { return q < words_.size() && named_[q]; };
        auto linked = [&](std::size_t a, std::size_t b) {  // a before b, beside each other in a list
            if (b >= words_.size())
                return false;
            const std::string_view gap = gapBetween(text_, words_[a], words_[b]);
            return gap == "," || gap == ";" || gap == "/" || gap == "&";
        };
        bool more = true;
        while (more) {
            more = false;
            for (std::size_t k = 0; k < words_.size(); ++k) {
                if (used_[k] || w(k).wordCase == Case::AllCaps || !candidateInList(k))
                    continue;
                bool beside = (k > 0 && nameAt(k - 1) && linked(k - 1, k)) || (nameAt(k + 1) && linked(k, k + 1));
                if (!beside && k >= 2 && nameAt(k - 2) && joiners.count(words_[k - 1].lower) &&
                    joined(k - 2) && joined(k - 1) && gapBetween(text_, words_[k - 2], words_[k - 1]).empty())
                    beside = true;
                if (!beside && k + 2 < words_.size() && nameAt(k + 2) && joiners.count(words_[k + 1].lower) &&
                    joined(k) && joined(k + 1) && gapBetween(text_, words_[k], words_[k + 1]).empty())
                    beside = true;
                if (!beside)
                    continue;
                Mention m;
                takeName(k, m, false, false);
                found.push_back(std::move(m));
                more = true;
            }
        }
    }

    const Word& w(std::size_t k) const { return words_[k]; }

    bool candidateInList(std::size_t k) const
    {
        const Knowledge& kn = know(k);
        const Word& word = words_[k];
        if (neverNames().count(word.lower) || word.innerCapital || word.lower.size() < 3 || numberSignal(k))
            return false;
        if (word.wordCase == Case::Lower && !smallText_)
            return false;
        if (word.wordCase == Case::Lower && (kn.smallWord || kn.english))
            return false;
        return kn.pureName() ||
               (kn.unknown() && !kn.nearWord && !placeLike(word.lower) && !places_.count(word.lower) && !foreign_) ||
               (kn.first && !kn.smallWord && !kn.noun && !nounSignal(k));
    }

    // A word that may be a name where its place says that a name follows.
    bool nameAfterContext(std::size_t k, bool addressed) const
    {
        if (used_[k] || neverNames().count(words_[k].lower) || determiners().count(words_[k].lower))
            return false;
        const Knowledge& kn = know(k);
        if (!capital(k) && words_[k].wordCase != Case::Lower)
            return false;  // "Frau NSDAP"
        if (words_[k].wordCase == Case::Lower)
            return !kn.smallWord && !kn.english && (kn.name() || kn.unknown()) && words_[k].lower.size() > 1;
        if (kn.name() || kn.unknown() || kn.proper || kn.nearWord)
            return true;
        // After "Frau" or "Herr" a surname may be any capitalised word: "Frau Wolf", "Herr
        // Becker", "Herr Dr. Schütte".
        return addressed && words_[k].lower.size() > 2;
    }

    // The word at k ends an entry of a list of names: a comma, a semicolon, a bracket, "und"
    // or the line's end follows.
    bool endsEntry(std::size_t k) const
    {
        if (k + 1 >= words_.size())
            return true;
        const std::string_view gap = gapBetween(text_, words_[k], words_[k + 1]);
        if (gap.find_first_of(",;(/\n\r") != std::string_view::npos)
            return true;
        const std::string& next = words_[k + 1].lower;
        return blankBetween(text_, words_[k], words_[k + 1]) && (next == "und" || next == "and" || next == "sowie");
    }

    // In a line that holds names only (after "Gruppe:", under a closing), the last word of an
    // entry after a name is its surname, even where it is also a word: "Tim Oberländer",
    // "Tobias Schwenk (Klassensprecher)".
    bool surnameOfEntry(std::size_t k) const
    {
        const Knowledge& kn = know(k);
        return nameLine_ && words_[k].wordCase == Case::Capitalised && !kn.smallWord && !words_[k].innerCapital &&
               !contextWord(words_[k].lower) && !determiners().count(words_[k].lower) && endsEntry(k);
    }

    // A single letter with a full stop after it and no letter right after that ("B.", not
    // "z.B."); in small letters only in a text written so, and not a short form ("u.", "s.").
    bool initial(std::size_t k) const
    {
        const Word& w = words_[k];
        if (w.lower.size() != 1 || w.end >= text_.size() || text_[w.end] != '.' ||
            (w.end + 1 < text_.size() && std::isalpha(static_cast<unsigned char>(text_[w.end + 1]))))
            return false;
        static const WordSet shortForms = {"u", "z", "s", "d", "o", "v", "i", "e", "n"};
        return w.wordCase != Case::Lower || (smallText_ && !shortForms.count(w.lower));
    }

    // A word that may continue a name: a further first name, or the surname.
    bool continues(std::size_t k, bool afterFirst) const
    {
        if (k >= words_.size() || used_[k])
            return false;
        const Knowledge& kn = know(k);
        const Word& w = words_[k];
        if (surnameOfEntry(k))
            return true;
        if (w.wordCase == Case::Lower) {
            return smallText_ && !kn.smallWord && !kn.english && (kn.pureName() || (kn.unknown() && !kn.nearWord));
        }
        if (!capital(k) || w.innerCapital || contextWord(w.lower))
            return false;
        if (kn.pureName())
            return true;
        // After a first name, a word no dictionary knows that ends like a town is the surname
        // ("Malte Ohlendorf"); one that ends like a street is not.
        if (kn.unknown())
            return !kn.nearWord && !(afterFirst ? streetLike(w.lower) : placeLike(w.lower)) && w.lower.size() > 1 &&
                   !numberSignal(k);
        // "Renate Kubisch": after a first name, inside a sentence, a capitalised word that the
        // dictionary writes only in small letters (an adjective, a verb) is the surname.
        if (afterFirst && kn.smallWord && !kn.noun && !kn.english && !kn.englishProper && !w.sentenceStart &&
            w.wordCase == Case::Capitalised && w.lower.size() >= 5 && !neverNames().count(w.lower) &&
            !determiners().count(w.lower))
            return true;
        // "Lena Fischer", "Mia Wolf": after a first name, a surname that is also a word; "Johann
        // Wolfgang": a further first name; "Uwe Seeler": a name the dictionary knows as such.
        // "Nina Hofbauer": a compound that ends in a surname, as many surnames do.
        return afterFirst && !contextWord(w.lower) &&
               ((kn.last && !kn.noun) || (kn.name() && !kn.smallWord) || (kn.dictPerson && !placeLike(w.lower)) ||
                (kn.surnameCompound && !kn.smallWord && !placeLike(w.lower)));
    }

    // Reads a name from k on: further first names, particles, the surname; "Lena Schmidts
    // Hund" keeps the "s". Fills the mention and marks the words used.
    void takeName(std::size_t k, Mention& m, bool sure, bool addressed, bool surnameFirst = false)
    {
        std::vector<std::size_t> parts = {k};
        std::size_t j = k;
        bool afterFirst = know(k).first || (!know(k).last && !addressed);
        while (parts.size() < 4 && joined(j) && gapBetween(text_, words_[j], words_[j + 1]).empty()) {
            std::size_t n = j + 1;
            // Particles: "von", "van der", "de", "al".
            std::size_t p = n;
            while (p < words_.size() && p - n < 2 && words_[p].wordCase == Case::Lower &&
                   (startsParticle(words_[p].lower) || (p > n && (words_[p].lower == "der" || words_[p].lower == "den"))) &&
                   joined(p) && gapBetween(text_, words_[p], words_[p + 1]).empty())
                ++p;
            // ("Frau Wimmer vom Nachbarhof": an ordinary word after "vom" is where she lives,
            // after "zu" what she does, "Mia Schmidt zu Besuch"; "Maximilian von Bergen" and
            // "Karl zu Guttenberg" are names.)
            if (p > n && p < words_.size() && capital(p) && !contextWord(words_[p].lower) &&
                !((words_[n].lower == "vom" || words_[n].lower == "zu") && know(p).word && !know(p).name())) {
                for (std::size_t q = n; q <= p; ++q)
                    parts.push_back(q);
                j = p;
                break;
            }
            // "Lukas B.", in a text in small letters also "sarah m.": the surname's initial.
            if (afterFirst && initial(n)) {
                parts.push_back(n);
                j = n;
                break;
            }
            if (!continues(n, afterFirst))
                break;
            afterFirst = know(n).first && !know(n).last;
            parts.push_back(n);
            j = n;
        }
        const Word& lastWord = words_[parts.back()];
        m.begin = words_[k].begin;
        m.end = lastWord.end;
        // The initial's full stop, where the sentence goes on after it ("Lukas B. hat", "sarah
        // m.: ja"); at a sentence's end it stays.
        if (parts.size() > 1 && initial(parts.back())) {
            const std::size_t next = text_.find_first_not_of(" \t", m.end + 1);
            if (next != std::string_view::npos &&
                (text_[next] == ':' || text_[next] == ',' || (text_[next] >= 'a' && text_[next] <= 'z')))
                ++m.end;
        }
        m.sure = sure || parts.size() > 1;
        m.wordCount = 0;
        for (std::size_t q : parts)
            used_[q] = named_[q] = true;
        // Names without their particles, each in its role.
        std::vector<std::size_t> names;
        for (std::size_t q : parts)
            if (q == parts.front() || !(words_[q].wordCase == Case::Lower &&
                                        (startsParticle(words_[q].lower) || articles().count(words_[q].lower))))
                names.push_back(q);
        m.wordCount = names.size();
        std::vector<std::string> forms;
        for (std::size_t q : names)
            forms.push_back(words_[q].lower);
        // "Lena Schmidts Hund", "Frau Schmidts Auto".
        if (genitiveBeforeNoun(parts.back()) && !forms.empty()) {
            forms.back().pop_back();
            m.keep = 1;
        }
        if (forms.size() == 1) {
            const Knowledge& kn = m.keep ? lexicon_.of(forms.front()) : know(names.front());
            const bool first = !addressed && (kn.first || !kn.last);
            (first ? m.firsts : m.lasts).push_back(forms.front());
            return;
        }
        // Surname first, as in a class list or in Bavarian speech ("der Huber Franz"), or in
        // Vietnamese ("Nguyen Thi Mai").
        assignRoles(m, forms, surnameFirst || (know(names.front()).last && !know(names.front()).first &&
                                               know(names.back()).first && !know(names.back()).last));
    }

    // The words of a name of two or more: the surname last, or first where `reversed`.
    static void assignRoles(Mention& m, const std::vector<std::string>& forms, bool reversed)
    {
        if (reversed) {
            m.lasts.push_back(forms.front());
            m.firsts.assign(forms.begin() + 1, forms.end());
        } else {
            m.firsts.assign(forms.begin(), forms.end() - 1);
            m.lasts.push_back(forms.back());
        }
    }

    // A word ending in "s" before a noun: "Schmidts Auto".
    bool genitiveBeforeNoun(std::size_t s) const
    {
        const Word& w = words_[s];
        if (w.lower.size() <= 3 || w.lower.back() != 's' || s + 1 >= words_.size() ||
            !blankBetween(text_, w, words_[s + 1]) || words_[s + 1].wordCase != Case::Capitalised)
            return false;
        const Knowledge& next = know(s + 1);
        const Knowledge& stem = lexicon_.of(w.lower.substr(0, w.lower.size() - 1));
        return next.noun && !next.name() && (stem.name() || stem.unknown()) && !know(s).first;
    }

    // "Name: Lena Schmidt, 7b", "Gruppe: Ali, Mia und Tom": the names up to the line's end.
    bool labelled(std::size_t k, std::vector<Mention>& found)
    {
        const std::string& l = words_[k].lower;
        if (!labels().count(l) || !followedBy(k, ':'))
            return false;
        // "von" and "an" only as the head of a letter or a note: "Von: Lena".
        if ((l == "von" || l == "an" || l == "from" || l == "to") && !words_[k].lineStart)
            return false;
        used_[k] = true;
        const NameLine line(*this);
        std::size_t j = k + 1;
        bool any = false;
        while (j < words_.size()) {
            const std::string_view gap = gapBetween(text_, words_[j - 1], words_[j]);
            if (gap.find('\n') != std::string_view::npos || gap.find('\r') != std::string_view::npos)
                break;
            if (!(gap.empty() || gap == ":" || gap == "," || gap == ";" || gap == "/" || gap == "&" || gap == "+" ||
                  gap == "." || gap == "-" || gap == ":\"" || gap == "(" || gap == ")" || gap == "),"))
                break;
            if (followedBy(j, ':'))
                break;  // another label
            if (used_[j]) {  // a place in brackets: "Nina Koller (St. Gallen), Tim Oberländer"
                ++j;
                continue;
            }
            const std::string& w = words_[j].lower;
            if (w == "und" || w == "and" || w == "sowie") {
                ++j;
                continue;
            }
            const Knowledge& kn = know(j);
            const bool nameLike = !used_[j] && !kn.smallWord && !determiners().count(w) &&
                                  (kn.name() || kn.unknown() || kn.nearWord || kn.proper ||
                                   (l == "nachname" && words_[j].wordCase != Case::Lower));
            if (!nameLike || titles().count(w) || roles().count(w)) {
                if ((titles().count(w) || roles().count(w)) && !kn.first) {
                    used_[j] = true;
                    ++j;
                    continue;
                }
                break;
            }
            Mention m;
            takeLabelled(j, m, l == "vorname" || l == "vornamen", l == "nachname" || l == "familienname");
            found.push_back(std::move(m));
            any = true;
            while (j < words_.size() && used_[j])
                ++j;
        }
        return any;
    }

    // In an entry after a label, the capitalised word after a first name is the surname where
    // the data knows it as one ("Katharina Moser") or where the entry ends with it ("Tim
    // Oberländer" at the line's end, "Nina Koller (St. Gallen)", "Franz Reiter, …").
    bool entrySurname(const std::vector<std::size_t>& parts, std::size_t n) const
    {
        const Word& w = words_[n];
        if (parts.size() != 1 || w.wordCase != Case::Capitalised || w.innerCapital || !know(parts.front()).first ||
            know(parts.front()).word || contextWord(w.lower))
            return false;
        if (know(n).last)
            return true;
        if (n + 1 >= words_.size())
            return true;
        const std::string_view gap = gapBetween(text_, w, words_[n + 1]);
        return words_[n + 1].lineStart || gap.find('\n') != std::string_view::npos ||
               (!gap.empty() && (gap.front() == ',' || gap.front() == ';' || gap.front() == '('));
    }

    // After "Name:", small letters too: "name: lena schmidt".
    void takeLabelled(std::size_t k, Mention& m, bool firstOnly, bool lastOnly)
    {
        std::vector<std::size_t> parts = {k};
        std::size_t j = k;
        while (parts.size() < 4 && joined(j) && gapBetween(text_, words_[j], words_[j + 1]).empty()) {
            const std::size_t n = j + 1;
            const Knowledge& kn = know(n);
            const bool surname = surnameOfEntry(n) || entrySurname(parts, n);
            if (used_[n] || followedBy(j, ':') ||
                ((kn.smallWord || ((kn.word || kn.english) && !kn.name())) && !surname))
                break;
            if (!(kn.name() || kn.unknown() || kn.nearWord || startsParticle(words_[n].lower) || surname))
                break;
            parts.push_back(n);
            j = n;
        }
        while (parts.size() > 1 && startsParticle(words_[parts.back()].lower))
            parts.pop_back();
        m.begin = words_[parts.front()].begin;
        m.end = words_[parts.back()].end;
        m.sure = true;
        std::vector<std::string> forms;
        for (std::size_t q : parts) {
            used_[q] = named_[q] = true;
            if (!((startsParticle(words_[q].lower) || articles().count(words_[q].lower)) &&
                  words_[q].wordCase == Case::Lower))
                forms.push_back(words_[q].lower);
        }
        m.wordCount = forms.size();
        if (lastOnly) {
            m.lasts = forms;
        } else if (firstOnly || forms.size() == 1) {
            if (forms.size() == 1 && know(parts.front()).last && !know(parts.front()).first && !firstOnly)
                m.lasts = forms;
            else
                m.firsts = forms;
        } else {
            assignRoles(m, forms, know(parts.front()).last && !know(parts.front()).first && know(parts.back()).first);
        }
    }

    // "Valentin Reiter, 6b" as the first or the last line of a text: the author's name, a first
    // name the data knows and the words after it up to the entry's end.
    bool authorLine(std::size_t k, std::vector<Mention>& found)
    {
        if (!words_[k].lineStart || words_[k].wordCase != Case::Capitalised || used_[k])
            return false;
        const Knowledge& kn = know(k);
        if (!kn.first || !kn.pureName())
            return false;
        std::size_t lineEnd = k + 1;
        while (lineEnd < words_.size() && !words_[lineEnd].lineStart)
            ++lineEnd;
        if (lineEnd - k > 5 || !(k == 0 || lineEnd == words_.size()) || !joined(k))
            return false;
        const NameLine line(*this);
        Mention m;
        takeName(k, m, true, false);
        found.push_back(std::move(m));
        return true;
    }

    // "Liebe Lena,", "Hallo Frau Gruber!", "Dear Mrs Thompson,", "hi lea": the names after
    // the greeting at the start of a line.
    bool greeted(std::size_t k, std::vector<Mention>& found)
    {
        if (!words_[k].lineStart || !greetings().count(words_[k].lower))
            return false;
        std::size_t j = k + 1;
        // "Sehr geehrte", "Grüß Gott", "Guten Morgen".
        while (j < words_.size() && joined(j - 1) && greetings().count(words_[j].lower) && j - k < 3)
            ++j;
        bool any = false;
        while (j < words_.size() && (joined(j - 1) || gapBetween(text_, words_[j - 1], words_[j]) == ",")) {
            const std::string& w = words_[j].lower;
            if (w == "und" || w == "and" || w == "&") {
                ++j;
                continue;
            }
            if (gapBetween(text_, words_[j - 1], words_[j]) == "," && !any)
                break;
            const bool addressed = titles().count(w) > 0;
            if (addressed || roles().count(w) || kin().count(w)) {
                std::size_t n = j + 1;
                while (n < words_.size() && joined(n - 1) && roles().count(words_[n].lower))
                    ++n;
                if (n < words_.size() && joined(n - 1) && nameAfterContext(n, addressed)) {
                    used_[j] = true;
                    Mention m;
                    takeName(n, m, true, addressed);
                    found.push_back(std::move(m));
                    any = true;
                    j = n;
                    while (j < words_.size() && used_[j])
                        ++j;
                    continue;
                }
                break;
            }
            const Knowledge& kn = know(j);
            if (used_[j] || kn.smallWord || (kn.word && !kn.name()) || kn.proper || neverNames().count(w) ||
                (kn.english && !kn.name()))
                break;
            if (!(kn.name() || kn.unknown() || kn.nearWord))
                break;
            Mention m;
            takeName(j, m, true, false);
            found.push_back(std::move(m));
            any = true;
            while (j < words_.size() && used_[j])
                ++j;
        }
        if (any)
            used_[k] = true;
        return any;
    }

    // "Viele Grüße\nLena", "Deine Aylin", "LG Mia und Tom", "Yours, Jonas": the names after a
    // closing at the end of a letter or a message.
    bool signedOff(std::size_t k, std::vector<Mention>& found)
    {
        if (!closings().count(words_[k].lower) || !capitalOrSmall(k))
            return false;
        // The closing is a short line of its own or the start of one.
        std::size_t lineWords = 0;
        std::size_t first = k;
        while (first > 0 && !words_[first].lineStart)
            --first;
        if (!words_[first].lineStart)
            return false;
        std::size_t j = first;
        while (j < words_.size() && (j == first || !words_[j].lineStart)) {
            ++lineWords;
            ++j;
        }
        if (lineWords > 6)
            return false;
        // "Deine" and "Dein" only at the start of such a line.
        const std::string& l = words_[k].lower;
        if ((l == "dein" || l == "deine" || l == "euer" || l == "eure" || l == "ihr" || l == "ihre") && k != first)
            return false;
        std::size_t n = k + 1;
        while (n < words_.size() && !words_[n].lineStart && (closings().count(words_[n].lower) ||
                                                             know(n).smallWord || know(n).english))
            ++n;
        bool any = false;
        const NameLine line(*this);
        // The names on the same line, or on the next lines if they hold nothing else (a note in
        // brackets after them aside: "Tobias Schwenk (Klassensprecher 7b)").
        for (int round = 0; round < 3 && n < words_.size(); ++round) {
            std::size_t lineEnd = n + 1;
            while (lineEnd < words_.size() && !words_[lineEnd].lineStart &&
                   gapBetween(text_, words_[lineEnd - 1], words_[lineEnd]).find('(') == std::string_view::npos)
                ++lineEnd;
            std::size_t nextLine = lineEnd;
            while (nextLine < words_.size() && !words_[nextLine].lineStart)
                ++nextLine;
            if (words_[n].lineStart && lineEnd - n > 4)
                break;
            bool lineHasName = false;
            while (n < lineEnd) {
                const std::string& w = words_[n].lower;
                if (w == "und" || w == "and" || w == "&" || kin().count(w) || roles().count(w)) {
                    ++n;
                    continue;
                }
                const Knowledge& kn = know(n);
                if (used_[n] || kn.smallWord || (kn.word && !kn.name()) || kn.proper || neverNames().count(w) ||
                    (kn.english && !kn.name()) || !(kn.name() || kn.unknown() || kn.nearWord))
                    break;
                Mention m;
                takeName(n, m, true, titles().count(n > 0 ? words_[n - 1].lower : "") > 0);
                found.push_back(std::move(m));
                any = lineHasName = true;
                while (n < words_.size() && used_[n])
                    ++n;
            }
            if (!lineHasName || n < lineEnd)
                break;
            n = nextLine;
        }
        if (any)
            used_[k] = true;
        return any;
    }

    // The article at k fits the gender of the first name at n: "die" a girl's, "den", "dem",
    // "des" a boy's, "der" a boy's, or a girl's after a preposition ("mit der Iris").
    bool agrees(std::size_t k, std::size_t n) const
    {
        const Knowledge& kn = know(n);
        if (!kn.first || kn.last || !(kn.female || kn.male))
            return true;
        const std::string& a = words_[k].lower;
        static const WordSet dative = {"mit", "von", "bei", "zu", "nach", "aus", "neben", "gegenüber", "hinter",
                                       "vor", "zwischen", "an", "auf", "in", "unter", "über", "seit", "außer",
                                       "gemeinsam", "zusammen", "samt"};
        const bool afterPreposition = k > 0 && dative.count(words_[k - 1].lower) > 0;
        const bool female = a == "die" || a == "zur" || (a == "der" && afterPreposition);
        const bool male = a == "den" || a == "dem" || a == "des" || a == "vom" || a == "beim" || a == "zum" ||
                          a == "am" || (a == "der" && !afterPreposition);
        return (female && kn.female) || (male && kn.male);
    }

    // What "heißt" at k names, by the words before it in its clause: a thing or an animal
    // ("Der Berg heißt Howerla", "Unser Hund heißt Bello", "Es heißt Lidet"), or a person.
    bool thingBefore(std::size_t k) const
    {
        for (std::size_t q = k; q > 0 && k - q < 6; --q) {
            const std::size_t p = q - 1;
            if (!gapBetween(text_, words_[p], words_[q]).empty())
                return false;
            const std::string& l = words_[p].lower;
            if (personNouns().count(l) || kin().count(l) || roles().count(l) || titles().count(l))
                return false;
            if (p + 1 == k && (l == "es" || l == "das" || l == "it"))
                return true;
            const Knowledge& kn = know(p);
            if (words_[p].wordCase == Case::Capitalised && kn.noun && !kn.name() && !words_[p].sentenceStart)
                return true;
            if (words_[p].wordCase == Case::Capitalised && kn.noun && kn.word && !kn.first)
                return true;
        }
        return false;
    }

    bool capitalOrSmall(std::size_t k) const
    {
        return words_[k].wordCase != Case::AllCaps || words_[k].lower.size() <= 3 || allCaps_;
    }

    // After a form of address, a title, a role, a family word or a word that introduces a
    // name: "Frau Magister Gruber", "meine Oma Helga", "heißt Kowalczyk"; and after an article
    // in speech, a name the data knows: "der Leon", "die Brandl".
    bool introduced(std::size_t k, Mention& m)
    {
        const std::string& l = words_[k].lower;
        const bool title = titles().count(l) > 0;
        const bool role = roles().count(l) > 0;
        const bool family = kin().count(l) > 0;
        // "alle sagen Sascha", "wir nennen sie Mimi".
        static const WordSet callers = {"alle", "wir", "man", "viele", "die", "freunde", "everyone", "they"};
        static const WordSet calls = {"sagen", "sagten", "rufen", "riefen", "call"};
        const bool intro = introducers().count(l) > 0 || ((l == "ist" || l == "is") && k > 0 &&
                                                          (words_[k - 1].lower == "name" ||
                                                           words_[k - 1].lower == "vorname" ||
                                                           words_[k - 1].lower == "spitzname")) ||
                           (calls.count(l) && k > 0 && blankBetween(text_, words_[k - 1], words_[k]) &&
                            callers.count(words_[k - 1].lower));
        const bool article = articles().count(l) > 0;
        if (!(title || role || family || intro || article) || k + 1 >= words_.size())
            return false;
        if (intro && thingBefore(k))
            return false;
        // "die Frau", "der Herr der Ringe", "eine Trainerin": the word itself, no title; but see
        // below for "die Frau Wimmer".
        const bool bare = (title || role) && k > 0 && blankBetween(text_, words_[k - 1], words_[k]) &&
                          determiners().count(words_[k - 1].lower) && !family;
        if (title && words_[k].wordCase == Case::Lower && !smallText_)
            return false;
        std::size_t n = k + 1;
        // "heißt eigentlich Chinedu", "alle sagen nur Chino", "nennen ihn einfach Mo".
        static const WordSet fillers = {"eigentlich", "nur", "einfach", "immer", "bloß", "halt", "eh", "ja",
                                        "übrigens", "aber", "auch", "ihn", "sie", "ihm", "ihr", "mich", "mir",
                                        "uns", "him", "her", "me", "just", "only"};
        while (intro && n + 1 < words_.size() && n - k < 3 && joined(n - 1) && words_[n].wordCase == Case::Lower &&
               fillers.count(words_[n].lower))
            ++n;
        bool addressed = title;
        // "Herr Dr. Özdemir", "Frau Prof. Dr. Weber", "Herr Pfarrer Lindner".
        while (n < words_.size() && joined(n - 1) && (roles().count(words_[n].lower) || titles().count(words_[n].lower)) &&
               !know(n).first && n - k < 4) {
            addressed = addressed || titles().count(words_[n].lower) > 0 || roles().count(words_[n].lower) > 0;
            ++n;
        }
        if (n >= words_.size() || !joined(n - 1))
            return false;
        if (!gapBetween(text_, words_[n - 1], words_[n]).empty() && gapBetween(text_, words_[n - 1], words_[n]) != ".")
            return false;
        // "die Frau Wimmer", "der Pfarrer Haselwanter", "mit der Frau Prof. Hauer", as spoken in
        // the south: after an article, a title or a role stands before a name only where a
        // further title follows, or a name the data knows, or a word no dictionary knows.
        if (bare && !(n > k + 1 || (gapBetween(text_, words_[k], words_[n]).empty() && capital(n) &&
                                    ((know(n).name() && (!know(n).smallWord || know(n).last)) ||
                                     (know(n).unknown() && !know(n).nearWord)))))
            return false;
        if (article) {
            // "der Leon", "die Brandl", "mit dem Huber Franz": a name the data knows and that
            // is no word, of the article's gender; in a text that speaks so, also names that are
            // words or that no list knows. "Der Jasmin duftet": a girl's name after a masculine
            // article is the plant.
            // After "zum", "vom", "beim" a word no list knows is as often a shop or a place
            // ("zum Edeka"): there the word's other places in the text decide.
            // "meine Oma, die Burgi,": after a family word or a role and a comma, the article
            // names who that is.
            const Knowledge& kn = know(n);
            const bool contracted = l != "der" && l != "die" && l != "den" && l != "dem" && l != "des";
            const bool apposition = k > 0 && gapBetween(text_, words_[k - 1], words_[k]) == "," && !contracted &&
                                    (kin().count(words_[k - 1].lower) || roles().count(words_[k - 1].lower));
            const bool spoken = (speech_ || apposition) && !kn.thing && !placeLike(words_[n].lower) &&
                                !notPerson(words_[n].lower) &&
                                ((kn.first && !kn.smallWord) || (kn.unknown() && !kn.nearWord && !contracted));
            if (!capital(n) || used_[n] || words_[n].innerCapital || !(kn.pureName() || spoken) ||
                contextWord(words_[n].lower) || (kn.dictProper && !kn.name() && !spoken) ||
                (!agrees(k, n) && !speech_ && !apposition))
                return false;
            takeName(n, m, true, false);
            used_[k] = true;
            return true;
        }
        if (!nameAfterContext(n, addressed || role))
            return false;
        // A family word or a role with a noun after it is no name: "meine Oma Kuchen".
        if ((family || role || intro) && !addressed && words_[n].wordCase != Case::Lower && know(n).word &&
            !know(n).name())
            return false;
        if (words_[n].wordCase == Case::Lower && !smallText_ && !know(n).name())
            return false;
        takeName(n, m, true, addressed && !family && !intro);
        used_[k] = true;
        return true;
    }

    // A name by itself: one the data knows and no word, one the data knows that is also a
    // word but stands where no noun stands, or one that is neither word nor known name and
    // stands inside a sentence where a name can stand.
    bool weakName(std::size_t k, Mention& m)
    {
        const Word& w = words_[k];
        const Knowledge& kn = know(k);
        if (contextWord(w.lower) || w.lower.size() < 2)
            return false;
        if (w.wordCase == Case::Lower) {
            // In a text written in small letters, a first name the data knows and no word.
            if (!smallText_ || !kn.pureName() || kn.smallWord || !kn.first || w.lower.size() < 3)
                return false;
            takeName(k, m, false, false);
            return true;
        }
        if (!capital(k) || w.innerCapital)
            return false;
        const bool afterPlace = k > 0 && blankBetween(text_, words_[k - 1], w) &&
                                placePrepositions().count(words_[k - 1].lower);
        if (k > 0 && introducers().count(words_[k - 1].lower) && thingBefore(k - 1))
            return false;  // "Unser Hund heißt Bello"
        if (kn.pureName()) {
            // "Sa, 14. Juni", "ca. 12 Uhr": a name of two letters only beside a surname.
            if (foreign_ || (w.lower.size() < 3 && !(joined(k) && continues(k + 1, true))))
                return false;
            // "bei Nguyen Thi Mai": a full name also after a place's preposition.
            const bool fullName = joined(k) && gapBetween(text_, w, words_[k + 1]).empty() && continues(k + 1, true);
            if (numberSignal(k) || ((kn.thing || afterPlace) && nounSignal(k) && !fullName))
                return false;
            if (!kn.first && w.sentenceStart && !joined(k))
                return false;  // a surname alone at a sentence start needs more
            if (!about_ && k > 0 && blankBetween(text_, words_[k - 1], w) && determiners().count(words_[k - 1].lower) &&
                (!kn.first || !articles().count(words_[k - 1].lower) || !agrees(k - 1, k)))
                return false;  // "ein Jasmin", "Der Jasmin duftet"
            takeName(k, m, false, false);
            return true;
        }
        if (kn.first && (kn.word || kn.english || kn.englishProper || kn.thing)) {
            // "Melodie", "Tod", "Mark": a first name that is also a noun needs a place that
            // tells the name; "Rosa", "Nur" (words in small letters) stand capitalised only as
            // names, or at a sentence start.
            // "Johann Wolfgang von Goethe", "Mark Zuckerberg": before a further name, it is one.
            const bool beforeName = joined(k) && gapBetween(text_, w, words_[k + 1]).empty() &&
                                    continues(k + 1, true) && (know(k + 1).pureName() || know(k + 1).first);
            if (nounSignal(k) || ((kn.noun || kn.englishProper) && !beforeName) || foreign_)
                return false;
            // "Nur", "Will", "Can" at the start of a sentence are the words, unless a name the
            // data knows follows.
            if (w.sentenceStart && ((kn.smallWord && !kn.noun) || (kn.english && englishText_)) &&
                !(joined(k) && know(k + 1).pureName() && continues(k + 1, true)))
                return false;
            takeName(k, m, false, false);
            return true;
        }
        // "Uwe Seeler": a proper noun of the dictionary that no name list knows, before a surname.
        if (kn.proper && kn.dictProper && !placeLike(w.lower) && joined(k) &&
            gapBetween(text_, w, words_[k + 1]).empty() && know(k + 1).last && know(k + 1).pureName() &&
            capital(k + 1) && !afterPlace) {
            takeName(k, m, false, false);
            return true;
        }
        if (!kn.unknown() || kn.nearWord || placeLike(w.lower) || w.lower.size() < 3 || numberSignal(k))
            return false;
        if (w.wordCase == Case::AllCaps && !allCaps_)
            return false;
        // Two unknown capitalised words at a sentence start are a name ("Hodan Warsame kam").
        if (w.sentenceStart && !about_) {
            if (!(joined(k) && gapBetween(text_, w, words_[k + 1]).empty() && continues(k + 1, true)))
                return false;
        }
        if (nounSignal(k) || afterPlace || foreign_ || notPerson(w.lower) ||
            (k > 0 && blankBetween(text_, words_[k - 1], w) && placeBefore(k - 1)))
            return false;
        takeName(k, m, false, false);
        return true;
    }

    std::string_view text_;
    std::vector<Word> words_;
    Lexicon& lexicon_;
    std::vector<const Knowledge*> know_;
    std::vector<bool> used_;
    std::vector<bool> named_;  // the word is part of a name found
    bool about_ = false;
    bool allCaps_ = false;
    bool smallText_ = false;
    bool speech_ = false;
    bool englishText_ = false;
    bool foreign_ = false;
    std::unordered_set<std::string> places_;   // words the text uses as places
    std::unordered_set<std::string> animals_;  // names the text gives animals
    bool nameLine_ = false;  // reading a line that holds names only

    // While it lives, the words read are in a line of names (see surnameOfEntry).
    struct NameLine {
        explicit NameLine(Finder& reader) : reader(reader) { reader.nameLine_ = true; }
        ~NameLine() { reader.nameLine_ = false; }
        NameLine(const NameLine&) = delete;
        NameLine& operator=(const NameLine&) = delete;
        Finder& reader;
    };
};

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The people found so far, and which of them carry a name word.
struct People {
    std::vector<Person> list;
    std::unordered_map<std::string, std::vector<std::size_t>> byWord;

    void addWord(std::size_t p, std::vector<std::string>& words, const std::string& word)
    {
        if (contains(words, word))
            return;
        words.push_back(word);
        auto& carriers = byWord[word];
        if (carriers.empty() || carriers.back() != p)
            carriers.push_back(p);
    }
};

// Which person a mention belongs to (the first that shares a name word and fits), or a new one.
std::size_t personFor(People& people, const Mention& m)
{
    std::vector<std::size_t> candidates;
    for (const auto* words : {&m.firsts, &m.lasts})
        for (const auto& w : *words)
            if (auto it = people.byWord.find(w); it != people.byWord.end())
                candidates.insert(candidates.end(), it->second.begin(), it->second.end());
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (std::size_t p : candidates) {
        const Person& person = people.list[p];
        bool lastMatch = false, firstMatch = false;
        for (const auto& l : m.lasts)
            lastMatch = lastMatch || contains(person.lasts, l) || (m.firsts.empty() && contains(person.firsts, l));
        for (const auto& f : m.firsts)
            firstMatch = firstMatch || contains(person.firsts, f) ||
                         (m.lasts.empty() && m.firsts.size() == 1 && contains(person.lasts, f));
        if (!m.lasts.empty() && lastMatch && (m.firsts.empty() || person.firsts.empty() || firstMatch))
            return p;
        if (!m.firsts.empty() && firstMatch && (m.lasts.empty() || person.lasts.empty()))
            return p;
    }
    people.list.emplace_back();
    return people.list.size() - 1;
}

void addMention(People& people, Mention m, std::string_view text, bool inTopic)
{
    // "Maiks" found on its own beside a person "Maik": the genitive of that person.
    std::vector<std::string>& alone = m.firsts.empty() ? m.lasts : m.firsts;
    if (m.firsts.size() + m.lasts.size() == 1 && m.keep == 0 && alone.front().size() > 3 &&
        alone.front().back() == 's' && !people.byWord.count(alone.front()) &&
        people.byWord.count(alone.front().substr(0, alone.front().size() - 1)) && m.end > m.begin &&
        (text[m.end - 1] == 's' || text[m.end - 1] == 'S')) {
        alone.front().pop_back();
        m.keep = 1;
    }
    const std::size_t p = personFor(people, m);
    Person& person = people.list[p];
    for (const auto& f : m.firsts)
        people.addWord(p, person.firsts, f);
    for (const auto& l : m.lasts)
        people.addWord(p, person.lasts, l);
    person.sure = person.sure || m.sure;
    if (!inTopic && m.begin < text.size() && text[m.begin] >= 'a' && text[m.begin] <= 'z')
        person.small = true;
    if (inTopic) {
        person.inTopic = true;
        return;
    }
    if (m.wordCount > person.fullestWords) {
        person.fullestWords = m.wordCount;
        person.fullest = std::string(text.substr(m.begin, m.end - m.begin - m.keep));
    }
    person.mentions.push_back(std::move(m));
}

// Pairs of a first name and its common short form, each way: one person keeps one
// placeholder when the text calls her "Alexandra" and "Sascha".
const std::unordered_multimap<std::string_view, std::string_view>& nicknames()
{
    static const std::unordered_multimap<std::string_view, std::string_view> map = [] {
        static constexpr std::pair<std::string_view, std::string_view> pairs[] = {
            {"alexandra", "sascha"}, {"alexander", "sascha"}, {"alexander", "alex"}, {"alexandra", "alex"},
            {"elisabeth", "lisa"}, {"elisabeth", "liesel"}, {"elisabeth", "sissi"}, {"michael", "mischa"},
            {"michael", "michi"}, {"katharina", "kathi"}, {"katharina", "katja"}, {"johannes", "hannes"},
            {"johann", "hans"}, {"josef", "sepp"}, {"josef", "seppi"}, {"josef", "beppo"}, {"maximilian", "max"},
            {"maximilian", "maxi"}, {"florian", "flo"}, {"tobias", "tobi"}, {"daniel", "dani"},
            {"daniela", "dani"}, {"veronika", "vroni"}, {"theresa", "resi"}, {"franziska", "franzi"},
            {"christian", "chris"}, {"christina", "chris"}, {"stefanie", "steffi"}, {"andreas", "andi"},
            {"matthias", "matze"}, {"susanne", "susi"}, {"dimitri", "dima"}, {"dmitri", "dima"},
            {"ekaterina", "katja"}, {"jekaterina", "katja"}, {"natalia", "natascha"}, {"natalja", "natascha"},
            {"wladimir", "wolodja"}, {"iwan", "wanja"}, {"kirill", "kirja"}, {"mohammed", "mo"},
            {"muhammad", "mo"}, {"benjamin", "ben"}, {"jakob", "jaki"}, {"nikolaus", "niko"},
            {"nikolai", "kolja"}, {"anastasia", "nastja"}, {"margarete", "grete"}, {"magdalena", "leni"},
            {"helena", "leni"}, {"barbara", "babsi"}, {"gabriele", "gabi"}, {"ursula", "uschi"},
            {"wolfgang", "wolfi"}, {"friedrich", "fritz"}, {"heinrich", "heinz"}, {"sebastian", "basti"},
            {"valentina", "vale"}, {"giuseppe", "beppe"}, {"francesco", "cesco"}, {"aleksandar", "saša"},
            {"aleksandra", "saša"}};
        std::unordered_multimap<std::string_view, std::string_view> m;
        for (const auto& [full, short_] : pairs) {
            m.emplace(full, short_);
            m.emplace(short_, full);
        }
        return m;
    }();
    return map;
}

void mergeInto(People& found, std::size_t into, std::size_t from)
{
    Person& a = found.list[into];
    Person& b = found.list[from];
    for (auto& f : b.firsts)
        if (!contains(a.firsts, f))
            a.firsts.push_back(f);
    for (auto& l : b.lasts)
        if (!contains(a.lasts, l))
            a.lasts.push_back(l);
    for (auto& m : b.mentions)
        a.mentions.push_back(std::move(m));
    a.inTopic = a.inTopic || b.inTopic;
    a.sure = a.sure || b.sure;
    if (b.fullestWords > a.fullestWords) {
        a.fullestWords = b.fullestWords;
        a.fullest = std::move(b.fullest);
    }
    b = Person{};
}

// "Meine Freundin heißt Alexandra, aber alle sagen Sascha": a person known by a first name
// alone and one known by its short form are one person.
void joinNicknames(People& found)
{
    auto& list = found.list;
    for (std::size_t a = 0; a < list.size(); ++a) {
        if (list[a].firsts.size() != 1 || list[a].mentions.empty())
            continue;
        const auto range = nicknames().equal_range(list[a].firsts.front());
        for (auto it = range.first; it != range.second; ++it) {
            for (std::size_t b = 0; b < list.size(); ++b) {
                if (b == a || list[b].mentions.empty() || list[b].firsts.size() != 1 ||
                    list[b].firsts.front() != it->second || list[b].inTopic != list[a].inTopic)
                    continue;
                if (!list[a].lasts.empty() && !list[b].lasts.empty())
                    continue;
                const std::size_t keep = list[a].mentions.front().begin < list[b].mentions.front().begin ? a : b;
                mergeInto(found, keep, keep == a ? b : a);
            }
        }
    }
}

// The words of the user names and of the e-mail addresses before their "@" (or "(at)", "[at]",
// " at "), in small letters: "mursal.a" and "@farid.stanikzai" give "mursal", "farid",
// "stanikzai".
std::unordered_set<std::string> addressNames(std::string_view text, const std::vector<Contact>& contacts)
{
    std::unordered_set<std::string> names;
    for (const Contact& c : contacts) {
        if (c.kind != DetailKind::Email && c.kind != DetailKind::Handle)
            continue;
        std::string_view local = text.substr(c.begin, c.end - c.begin);
        if (c.kind == DetailKind::Email) {
            local = local.substr(0, std::min({local.find('@'), local.find("(at)"), local.find("[at]"), local.find(" at ")}));
        }
        for (const Word& part : splitWords(local)) {
            if (part.innerCapital)
                continue;  // "xX_DaniBoy_Xx"
            names.insert(part.lower);
        }
    }
    return names;
}

std::vector<Word> wordsOutside(std::string_view text, const std::vector<Contact>& contacts)
{
    std::vector<Word> words = splitWords(text);
    std::size_t c = 0;
    std::erase_if(words, [&](const Word& w) {
        while (c < contacts.size() && contacts[c].end <= w.begin)
            ++c;
        return c < contacts.size() && contacts[c].begin < w.end;
    });
    return words;
}

}  // namespace

std::vector<Person> findPeople(std::string_view text, const std::vector<Contact>& contacts, std::string_view topic,
                               std::string_view task)
{
    Lexicon lexicon;
    People found;
    // The people that the topic and the task name come first, without places in the text.
    for (std::string_view about : {topic, task}) {
        Finder f(about, splitWords(about), lexicon, true);
        for (Mention& m : f.mentions())
            addMention(found, std::move(m), about, true);
    }

    Finder finder(text, wordsOutside(text, contacts), lexicon, false);
    for (Mention& m : finder.mentions())
        addMention(found, std::move(m), text, false);
    for (Mention& m : finder.namesOfAddresses(addressNames(text, contacts)))
        addMention(found, std::move(m), text, false);

    // Every name word of a person names that person wherever it stands, in any case, in the
    // genitive too; a word that is also a noun only where no article or number shows the noun,
    // unless the person is known for sure.
    std::unordered_map<std::string, std::size_t> named;
    for (std::size_t p = 0; p < found.list.size(); ++p) {
        for (const auto* words : {&found.list[p].lasts, &found.list[p].firsts})
            for (const auto& w : *words)
                if (w.size() > 1)
                    named.emplace(w, p);
    }
    if (!named.empty()) {
        const auto& words = finder.words();
        for (std::size_t k = 0; k < words.size(); ++k) {
            if (finder.used(k))
                continue;
            const Word& w = words[k];
            std::size_t keep = 0;
            auto it = named.find(w.lower);
            if (it == named.end() && w.lower.size() > 3 && w.lower.back() == 's') {
                it = named.find(w.lower.substr(0, w.lower.size() - 1));
                keep = 1;
            }
            if (it == named.end())
                continue;
            const Knowledge& kn = finder.know(k);
            const Person& person = found.list[it->second];
            // In small letters: never a small word ("rosa", "will"); a word that is also a noun
            // ("im winter" beside "Frau Winter") only where the pupil writes names so.
            if (w.wordCase == Case::Lower &&
                (kn.smallWord || kn.english || (kn.word && !(finder.smallText() || person.small))))
                continue;
            if (finder.notPerson(w.lower))
                continue;
            // A surname known for sure stays one after an article ("mit der Brenner"); a first
            // name that is also a word does not ("ein zartes Rosa").
            const bool sureSurname = person.sure && contains(person.lasts, keep ? w.lower.substr(0, w.lower.size() - 1)
                                                                                 : w.lower);
            // An article in speech stands before a person known for sure ("mit der Brenner");
            // other signs of a noun or a place keep the word ("aus Melissa", "ein zartes Rosa").
            if (finder.numberSignal(k) || finder.articleDisagrees(k) ||
                (finder.nounSignal(k) &&
                 !(person.sure && finder.plainArticleBefore(k) &&
                   (sureSurname || kn.pureName() || (kn.unknown() && !kn.nearWord)))))
                continue;
            finder.markUsed(k);
            Mention m;
            m.begin = w.begin;
            m.end = w.end;
            m.keep = keep;
            m.wordCount = 1;
            const std::string key = keep ? w.lower.substr(0, w.lower.size() - 1) : w.lower;
            (contains(person.firsts, key) ? m.firsts : m.lasts).push_back(key);
            Person& target = found.list[it->second];
            if (target.fullestWords == 0) {
                target.fullestWords = 1;
                target.fullest = std::string(text.substr(m.begin, m.end - m.begin - m.keep));
            }
            target.mentions.push_back(std::move(m));
        }
    }
    joinNicknames(found);
    std::erase_if(found.list, [](const Person& p) { return p.mentions.empty() && !p.inTopic; });
    return std::move(found.list);
}

}  // namespace tessaro::names
