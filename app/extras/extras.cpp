#include "app/extras/extras.h"

#include "app/mdiform1.h"

namespace quorvel {

void baueExtras(MDIForm1& hauptfenster) { (void)hauptfenster; }

}  // namespace quorvel
