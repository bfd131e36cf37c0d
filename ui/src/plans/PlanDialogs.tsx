import { DeleteDialog } from './DeleteDialog';
import { NewScheduleDialog } from './NewScheduleDialog';
import type { PlanDialogsState } from './usePlanDialogs';
import { RenameDialog } from './RenameDialog';

interface PlanDialogsProps {
  state: PlanDialogsState;
  /** The most a plan's name keeps (the core's limit). */
  nameMost: number | undefined;
  onCreate: (name: string) => void;
  onRename: (id: string, text: string) => void;
  onDelete: (id: string) => void;
}

/** Whichever of the plan list's New, Rename and Delete dialogs is open. */
export function PlanDialogs({ state, nameMost, onCreate, onRename, onDelete }: PlanDialogsProps) {
  const { newOpen, newName, action, actionText } = state;
  const closeAction = () => state.setAction(null);
  if (newOpen) {
    return (
      <NewScheduleDialog
        name={newName}
        nameMost={nameMost}
        onNameChange={state.setNewName}
        onCancel={() => state.setNewOpen(false)}
        onCreate={() => {
          state.setNewOpen(false);
          state.setNewName('');
          onCreate(newName);
        }}
      />
    );
  }
  if (action?.kind === 'rename') {
    return (
      <RenameDialog
        text={actionText}
        nameMost={nameMost}
        onTextChange={state.setActionText}
        onCancel={closeAction}
        onConfirm={() => {
          closeAction();
          onRename(action.id, actionText);
        }}
      />
    );
  }
  if (action?.kind === 'delete') {
    return (
      <DeleteDialog
        planName={action.name}
        onCancel={closeAction}
        onConfirm={() => {
          closeAction();
          onDelete(action.id);
        }}
      />
    );
  }
  return null;
}
