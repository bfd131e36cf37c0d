import { useState } from 'react';

/** The Rename or Delete dialog, with the plan's name as it was when the dialog opened. */
export type ActionDialog = { kind: 'rename' | 'delete'; id: string; name: string } | null;

/**
 * State of the plan list's dialogs. It lives in the shell, not in the list,
 * because the New dialog's name stays from one opening to the next (until a
 * Create empties it), across tab changes too.
 */
export function usePlanDialogs() {
  const [newOpen, setNewOpen] = useState(false);
  const [newName, setNewName] = useState('');
  const [action, setAction] = useState<ActionDialog>(null);
  const [actionText, setActionText] = useState('');
  return { newOpen, setNewOpen, newName, setNewName, action, setAction, actionText, setActionText };
}

export type PlanDialogsState = ReturnType<typeof usePlanDialogs>;
