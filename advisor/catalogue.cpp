// The catalogue's rows: menu and sub-event lines. The letter rows come from letter_rows.h,
// which the questionnaire's bank check shares, and the man and woman counts from them.
#include "advisor/catalogue.h"

#include <stdexcept>

#include "formats/letter_rows.h"

namespace advisor {
namespace {

// The views point at string literals, which last for the whole run, so the lines that menu_line
// and sub_event_line return stay usable for as long as a caller keeps them.
struct EventRow {
  // Must hold " : " after the number, because other code cuts the line there: for "5 : manger" the
  // table keeps "manger" and the export header starts with "5 manger". Without that separator the
  // export's erase would throw out_of_range.
  std::string_view menu;
  std::array<std::string_view, kSubEvents> sub_events;
};

// A row's place is its event number less one, and formats::kLetterRows is indexed the same way, so
// a row moved here needs its letter row moved too. The initializer may hold fewer rows than
// kEvents and still compile; the rest would then have empty texts.
constexpr EventRow kRows[kEvents] = {
    {"1 : vie",
     {"1. sa propre vie", "2. la vie d'autrui", "3. non-vie, mort, se tuer, suicide",
      "4. la nouvelle-vie : naissance", "5. tuer, reprendre la vie"}},
    {"2 : construction",
     {"1. se proteger de l'exterieur, construire son habitation(sa chambre pour dormir)",
      "2. construire, se mettre en menage : sa cuisine, sa salle de bain",
      "3. construire un moyen de deplacement", "4. construire un lieu de rendez-vous (living, salon)",
      "5. construire une oeuvre d'art"}},
    {"3 : nettoyage",
     {"1. se laver, avoir de l'hygiene corporelle", "2. laver son logement",
      "3. laver d'autres personnes, critiquer constructivement leur beaute", "4. nettoyer un lieu public",
      "5. faire des details de beaute : ongles, outils de precision,...etc"}},
    {"4 : reproduction",
     {"1. s'occuper de son enfant, l'eduquer",
      "2. creer un nouvel enfant : periode de fecondite, ejaculation, attente de naissance",
      "3. s'occuper de l'enfant d'un autre, d'une classe d'ecole,etc...", "4. vanter sa descendance",
      "5. vanter sa progeniture ou une sorte de progeniture"}},
    {"5 : manger",
     {"1. s'alimenter par besoin", "2. s'alimenter trop (boulimie,...)", "3. avoir faim, s'alimenter trop peu",
      "4. manger de la gastronomie", "5. faire greve de faim"}},
    {"6 : boire",
     {"1. boire par besoin de l'eau", "2. boire une boisson sucree",
      "3. boire une boisson alcoolisee (psychotrope) : biere, vin, cocktail", "4. avoir soif, besoin de boire",
      "5. avoir besoin d'une boisson particuliere"}},
    {"7 : marcher, courrir",
     {"1. rester debout sans rien faire", "2. marcher calmement", "3. courrir assez vite",
      "4. escalader des obstacles", "5. nager pour traverser de l'eau"}},
    {"8 : utiliser ses bras",
     {"1. prendre un objet", "2. deplacer un objet", "3. toucher, sentir avec ses mains",
      "4. faire une activite complexe style ecriture", "5. se defendre avec ses bras (baffes, coups, etc...)"}},
    {"9 : se faire plaisir",
     {"1. effectuer une action aimee", "2. recevoir d'un(e) autre une action aimee",
      "3. lire un livre, recevoir un plaisir intellectuel", "4. se faire plaisir mutuellement et sexuellement",
      "5. donner cours, donner un plaisir intellectuel"}},
    {"10 : faire, avoir peur",
     {"1. eloigner un ennemi par precaution", "2. effectuer une action pour etre un decideur",
      "3. effectuer une action pour soumettre d'autres etres humains", "4. avoir peur d'une action",
      "5. avoir peur d'une situation"}},
    {"11 : commander",
     {"1. vouloir etre un chef", "2. guider un groupe de personnes intelligeamment",
      "3. soumettre un animal a la correcte obeissance", "4. effectuer des commandes exagerees (fascisme,etc...)",
      "5. commander l'avancement d'un velo(pedaler) ou d'une voiture(acceleration)"}},
    {"12 : etre soumis",
     {"1. reconnaitre l'autorite parentale pour un enfant", "2. reconnaitre l'autorite d'un etat",
      "3. reconnaitre l'autorite d'un patron, chef de societe",
      "4. reconnaitre l'autorite d'un groupe dont on est membre", "5. preparer le retournement d'une hierarchie"}},
};

// The event's row; `event` is from 1 to 12 (out_of_range otherwise).
const EventRow& event_row(int event) {
  // Checked before the subtraction below: event 0 would otherwise index -1, and 13 would index 12,
  // one past the last row.
  if (!valid_event(event)) throw std::out_of_range("event number outside 1 to 12");
  return kRows[event - 1];
}

// The letters of the event's row from `first` to `last`.
int letters_between(int event, char first, char last) {
  // Called only for its exception, the row itself being dropped. Without it, event 0 would become
  // a huge index once cast to size_t below.
  event_row(event);  // the same range check
  int n = 0;
  // The comparison is worked out before the += and adds 1 or 0. A row holding a, c, B and blanks
  // gives 2 for 'a' to 'i' and 1 for 'A' to 'I'; blanks lie outside both ranges. A letter standing
  // twice would count twice.
  for (char c : formats::kLetterRows[static_cast<std::size_t>(event - 1)]) n += c >= first && c <= last;
  return n;
}

}  // namespace

std::string_view menu_line(int event) { return event_row(event).menu; }

std::string_view sub_event_line(int event, int sub) {
  // The sub-event is checked before the event, so when both are out of range the exception names
  // the sub-event.
  if (sub < 1 || sub > kSubEvents) throw std::out_of_range("sub-event number outside 1 to 5");
  return event_row(event).sub_events[static_cast<std::size_t>(sub - 1)];
}

// A blank in the row matches a blank `c`, so true does not prove that `c` is a letter.
// scan_markers calls this with the character that follows each 'l' or 'g' it stops at.
bool in_letter_row(int event, char c) {
  event_row(event);  // the same range check
  return formats::letter_in_row(event, c);
}

// The dialog adds this to woman_count and doubles the sum for its "max groupe" figure: counts of 5
// and 4 would show 18.
int man_count(int event) { return letters_between(event, 'a', 'i'); }

int woman_count(int event) { return letters_between(event, 'A', 'I'); }

}  // namespace advisor
