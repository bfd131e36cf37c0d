// The equivalence table of the reference page, row by row. The characters
// are deliberate: ≈ is U+2248, the dashes in ranges and in "Sedative–hypnotic"
// are en dashes (U+2013), and "Z‑drug(s)" and "Non‑benzodiazepines" in the
// separator use the non-breaking hyphen U+2011.

export type ReferenceRow =
  { kind: 'drug'; name: string; dose: string; notes: string } | { kind: 'separator'; text: string };

const drug = (name: string, dose: string, notes: string): ReferenceRow => ({ kind: 'drug', name, dose, notes });

export const REFERENCE_ROWS: readonly ReferenceRow[] = [
  drug('Diazepam (Valium)', '10 mg ≈ 10 mg diazepam', 'Reference point'),
  drug('Alprazolam (Xanax)', '0.5 mg ≈ 10 mg diazepam', 'High potency; equivalence varies by source'),
  drug('Bromazepam (Lexotan, Lexomil)', '5–6 mg ≈ 10 mg diazepam', 'Approximate'),
  drug('Chlordiazepoxide (Librium)', '25 mg ≈ 10 mg diazepam', 'Long-acting metabolite; approximate'),
  drug('Clobazam (Frisium)', '20 mg ≈ 10 mg diazepam', 'Approximate; sometimes used as adjunct'),
  drug('Clonazepam (Klonopin, Rivotril)', '0.5 mg ≈ 10 mg diazepam', 'High potency'),
  drug('Clorazepate (Tranxene)', '15 mg ≈ 10 mg diazepam', 'Prodrug; long-acting metabolite'),
  drug('Estazolam (ProSom)', '1–2 mg ≈ 10 mg diazepam', 'Sedative–hypnotic; approximate range'),
  drug('Flunitrazepam (Rohypnol)', '1 mg ≈ 10 mg diazepam', 'Not available in all countries'),
  drug('Flurazepam (Dalmane)', '15–30 mg ≈ 10 mg diazepam', 'Sedative–hypnotic; long-acting metabolite'),
  drug('Halazepam (Paxipam)', '20 mg ≈ 10 mg diazepam', 'Prodrug; approximate'),
  drug('Ketazolam (Anxon)', '15–30 mg ≈ 10 mg diazepam', 'Approximate; not widely available'),
  drug('Loprazolam (Dormonoct)', '1–2 mg ≈ 10 mg diazepam', 'Sedative–hypnotic; approximate range'),
  drug('Lorazepam (Ativan)', '1 mg ≈ 10 mg diazepam', 'High potency'),
  drug('Lormetazepam (Noctamid)', '1–2 mg ≈ 10 mg diazepam', 'Sedative–hypnotic; approximate range'),
  drug('Medazepam (Nobrium)', '10 mg ≈ 10 mg diazepam', 'Prodrug; long-acting metabolite'),
  drug('Nitrazepam (Mogadon)', '10 mg ≈ 10 mg diazepam', 'Sedative–hypnotic; approximate'),
  drug('Nordazepam (Nordaz, Calmday)', '10 mg ≈ 10 mg diazepam', 'Active metabolite of several benzos'),
  drug('Oxazepam (Serax, Serenid, Serepax)', '20 mg ≈ 10 mg diazepam', 'Shorter half-life; approximate'),
  drug('Prazepam (Centrax)', '10–20 mg ≈ 10 mg diazepam', 'Prodrug; approximate range'),
  drug('Quazepam (Doral)', '20 mg ≈ 10 mg diazepam', 'Sedative–hypnotic; approximate'),
  drug('Temazepam (Restoril, Normison, Euhypnos)', '20 mg ≈ 10 mg diazepam', 'Sedative–hypnotic; approximate'),
  drug('Triazolam (Halcion)', '0.5 mg ≈ 10 mg diazepam', 'Very short-acting; high potency'),
  { kind: 'separator', text: 'Non‑benzodiazepines with similar effects (Z‑drugs)' },
  drug('Zaleplon (Sonata)', '20 mg ≈ 10 mg diazepam', 'Non-benzodiazepine (Z‑drug)'),
  drug('Zolpidem (Ambien, Stilnoct)', '20 mg ≈ 10 mg diazepam', 'Non-benzodiazepine (Z‑drug)'),
  drug('Zopiclone (Imovane, Zimovane)', '15 mg ≈ 10 mg diazepam', 'Non-benzodiazepine (Z‑drug)'),
  drug('Eszopiclone (Lunesta)', '3 mg ≈ 10 mg diazepam', 'Non-benzodiazepine (Z‑drug)'),
];
