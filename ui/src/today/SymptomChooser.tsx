import { useId, useState, type FormEvent } from 'react';
import { CutNote } from '../entry/CutNote';
import { useBoundedEntry } from '../entry/useBoundedEntry';

interface SymptomChooserProps {
  chosen: readonly string[];
  choices: readonly string[];
  /** How many a plan rates at most, as the core keeps them: a check-in stays short. */
  most: number;
  /** The most a symptom's name keeps (the core's limit): no name takes more. */
  nameMost: number;
  onChoose: (names: string[]) => void;
}

/** The short list of symptoms rated in every check-in, chosen once per plan. */
export function SymptomChooser({ chosen, choices, most, nameMost, onChoose }: SymptomChooserProps) {
  const id = useId();
  const [picked, setPicked] = useState<string[]>([...chosen]);
  const [own, setOwn] = useState('');
  const ownEntry = useBoundedEntry(nameMost, "a symptom's name", own, true);
  const offered = [...choices, ...chosen.filter((name) => !choices.includes(name))];
  const toggle = (name: string) =>
    setPicked((was) => (was.includes(name) ? was.filter((n) => n !== name) : [...was, name]));
  const submit = (event: FormEvent) => {
    event.preventDefault();
    const words = own
      .split(',')
      .map((word) => word.trim())
      .filter((word) => word !== '');
    onChoose([...picked, ...words]);
    setOwn('');
  };
  const full = picked.length >= most;
  return (
    <form className="vuo-symptoms" onSubmit={submit} aria-labelledby={`${id}-title`}>
      <h3 id={`${id}-title`}>Symptoms to rate</h3>
      <p className="vuo-today__hint">Choose up to six. Plain names rated 0 to 10; not a scored questionnaire.</p>
      <div className="vuo-symptoms__choices">
        {offered.map((name) => (
          <label key={name}>
            <input
              type="checkbox"
              checked={picked.includes(name)}
              disabled={full && !picked.includes(name)}
              onChange={() => toggle(name)}
            />
            {name}
          </label>
        ))}
      </div>
      <label className="vuo-symptoms__own">
        Words of your own (separated by commas)
        <input
          type="text"
          value={own}
          disabled={full}
          aria-describedby={ownEntry.noteId}
          onChange={(event) => setOwn(ownEntry.take(event.currentTarget))}
        />
      </label>
      <CutNote entry={ownEntry} />
      <button type="submit" className="vuo-button">
        Use these symptoms
      </button>
    </form>
  );
}
