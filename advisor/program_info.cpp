// The advisor program's name, its --help text (code page 850), its own options (--tableau,
// --csv and --menu, beside those of both programs) with their help lines, and its window icon.
#include "advisor/program_info.h"

#include "advisor/export.h"
#include "advisor/table.h"
#include "formats/result_format.h"
#include "shell/runner/menu_start.h"
#include "shell/runner/options.h"

namespace advisor {

namespace {

// A menu start: no bank to look at, no result written.
const shell::MenuStart kMenu = {"Mirelon", formats::kBankName, nullptr, {}};

// Each entry pairs an option's spelling and help lines with the function that answers it; --menu
// goes through a lambda because start_menu() needs kMenu as well. Where a letter from a to f
// follows an escaped byte, the literal is split: "\x82" "crit" gives "écrit", while "\x82crit"
// would take the c as a third hex digit and no longer fit one byte. The --csv lines describe what
// export_figures() does with a folder, so a change to its choice or order of results must be made
// here too.
const shell::Option kOptions[] = {
    {"--tableau",
     "  --tableau FICHIER [FICHIER2]\n"
     "             affiche sans dialogue le score et, pour chaque \x82v\x8Anement, les\n"
     "             comptes du dialogue (groupe G, personnes P) ; deux fichiers\n"
     "             c\x93te \x85 c\x93te ; le code du client et les questions sans r\x82ponse\n",
     answer_table},
    {"--csv",
     "  --csv FICHIER...\n"
     "             \x82" "crit pour un tableur (UTF-8, s\x82parateur \xAE ; \xAF, textes entre\n"
     "             guillemets) une ligne par fichier : client, date, complet,\n"
     "             questions r\x82pondues, scores, G et P de chaque \x82v\x8Anement ; un\n"
     "             dossier vaut pour ses r\x82sultats gard\x82s, dans l'ordre o\x97 ils\n"
     "             ont \x82t\x82 faits (mirelon --csv resultats)\n",
     answer_csv},
    {"--menu",
     "  --menu     d\x82marrage depuis le menu du bureau : dans le dossier Revidudarez\n"
     "             des documents ; \x85 la fin, attend Entr\x82" "e\n",
     [](shell::Command&) { return shell::start_menu(kMenu); }, shell::OptionKind::start},
};

}  // namespace

// The initializers are positional, so their order must follow ProgramInfo's fields. The extern
// declaration in the header gives this constant external linkage; without it, a namespace-scope
// const would stay local and main.cpp and Unit2.cpp could not link to it. The synopsis repeats the
// option names of kOptions by hand, so a new option needs an edit in both. The two ways of naming
// a file differ on purpose: run_advisor() appends ".txt" to the typed name, so "resultat" opens
// resultat.txt, while --csv uses its operand whole.
const shell::ProgramInfo kProgram = {
    "mirelon",
    "Usage : mirelon [--help | --version]\n"
    "        mirelon --console\n"
    "        mirelon --tableau FICHIER [FICHIER2]\n"
    "        mirelon --csv FICHIER...\n"
    "        mirelon --menu\n"
    "Conseiller : relit un fichier de r\x82sultats du questionnaire et en tire des\n"
    "conseils. Sur un bureau, une fen\x88tre s'ouvre : son bouton \xAE Mirelon \xAF lance le\n"
    "dialogue dans la console ; sans affichage ou avec --console, il se lance une\n"
    "fois dans la console.\n"
    "Fichier lu, dans le dossier courant :\n"
    "  NOM.txt  le fichier de r\x82sultats dont on tape le nom sans \xAE .txt \xAF\n"
    "           (par exemple resultat ou resultat-precedent, ou un r\x82sultat gard\x82\n"
    "           par le questionnaire : resultats/resultat-2026-12-24-153012)\n"
    "Statut de sortie :\n"
    "  0  fin normale ou fen\x88tre ferm\x82" "e\n"
    "  1  \x82" "chec (son message sur la sortie d'erreur), ou entr\x82" "e vide\n"
    "  2  option inconnue : rien n'est lanc\x82\n"
    "     (ou --tableau sans un ou deux fichiers, --csv sans fichier)\n",
    "FICHIER est le nom r\x82" "el du fichier, avec son extension (resultat.txt).\n"
    "Une autre option est refus\x82" "e ; -- termine les options.\n"
    "Tout autre argument est ignor\x82.",
    "le dialogue",
    kIcon,
    kOptions};

}  // namespace advisor
